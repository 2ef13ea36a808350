import QtQuick
import Vorn.Design
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The count of loops done today; opens their list. On glass while hovered.
VornPressable {
    id: root

    required property LoopsColumnViewModel column

    implicitWidth: content.implicitWidth + root.column.look.doneInset + root.column.look.doneInset
    implicitHeight: root.column.look.doneHeight
    text: root.column.doneSpoken
    ringRadius: root.height
    containmentMask: CapsuleHitArea { item: root }
    onClicked: root.column.openDoneToday()

    GlassSurface {
        anchors.fill: parent
        visible: root.hovering
        radius: root.height
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.column.look.doneSpacing
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.column.look.checkmarkName
            size: root.column.look.doneSymbol
            weight: root.column.look.semiboldName
            color: root.column.look.green
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.column.doneCount
            textFormat: Text.PlainText
            font: root.column.look.doneCountFont
            color: Rules.pickColor(root.hovering, root.column.look.primary, root.column.look.secondary)
        }
    }
    TooltipTip {
        item: root
        text: root.column.doneTooltip
        hovering: root.hovering
    }
}
