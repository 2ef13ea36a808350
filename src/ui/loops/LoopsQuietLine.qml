import QtQuick
import Vorn.Design
import Vorn.Loops

// What an empty "Up to you" list says while the loops or the first reading are not settled:
// skeleton cards, the failure with "Try again", "Still reading..." or "Nothing needs you...".
Item {
    id: root

    required property LoopsColumnViewModel column

    implicitHeight: Rules.pickNumber(root.column.quietSkeleton, skeleton.implicitHeight, line.implicitHeight + root.column.look.quietInset + root.column.look.quietInset)

    Skeleton {
        id: skeleton
        width: parent.width
        visible: root.column.quietSkeleton
        kind: root.column.look.skeletonKindName
        count: root.column.look.skeletonCount
    }
    Row {
        id: line
        anchors.centerIn: parent
        visible: root.column.quietShowsText
        spacing: root.column.look.headerSpacing
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - Rules.pickNumber(retry.visible, retry.width + line.spacing, 0))
            text: root.column.quietText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: root.column.look.bodyFont
            color: root.column.look.tertiary
        }
        // "Try again" is made only after a failure.
        Loader {
            id: retry
            anchors.verticalCenter: parent.verticalCenter
            visible: root.column.quietRetry
            active: root.column.quietRetry
            sourceComponent: VornButton {
                // qmllint disable unqualified
                title: root.column.retryTitle
                variant: root.column.look.quietName
                tone: root.column.look.primaryToneName
                onClicked: root.column.retry()
            }
        }
    }
}
