import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The number switch: the current source's faces and title on a glass capsule; a click opens
// the native menu of numbers under it.
Item {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view
    readonly property bool lifted: Rules.either(hover.hovered, root.activeFocus)

    HomeLook { id: look }

    implicitWidth: row.implicitWidth + look.switchLeading + look.switchTrailing
    implicitHeight: look.switchHeight
    activeFocusOnTab: true
    scale: Rules.pickNumber(Rules.both(root.lifted, Rules.not_(root.DesignEnvironment.reduceMotion)), look.liftScale, 1)
    // The snappy spring, or the reduced ease-in-out under reduce motion.
    Behavior on scale {
        NumberAnimation {
            duration: Design.motionDuration(look.snappy, root.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.snappy, root.DesignEnvironment.reduceMotion)
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: root.view.sourceLabel
    Accessible.description: root.view.sourceHint
    Accessible.onPressAction: root.entry.openSourceMenu(root)
    Keys.onSpacePressed: root.entry.openSourceMenu(root)
    Keys.onReturnPressed: root.entry.openSourceMenu(root)

    GlassSurface {
        anchors.fill: parent
        radius: look.half(look.switchHeight)
    }
    Row {
        id: row
        x: look.switchLeading
        anchors.verticalCenter: parent.verticalCenter
        spacing: look.cornerSpacing
        Item {
            width: Rules.pickNumber(root.view.sourceHasTwoFaces, look.facePairWidth, look.faceSize)
            height: look.faceSize
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: root.view.sourceFaces
                delegate: Avatar {
                    required property var modelData
                    required property int index
                    x: index * look.half(look.faceSize)
                    size: look.faceSize
                    name: modelData.name
                    photo: modelData.photo
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, look.switchTitleMax)
            text: root.view.sourceTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Design.bodyEmphasis
            color: Rules.pickColor(root.lifted, Design.primary, Design.secondary)
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: look.chevronSymbol
            size: look.switchChevron
            color: Rules.pickColor(root.lifted, Design.secondary, Design.tertiary)
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.entry.openSourceMenu(root)
    }
    TooltipTip {
        item: root
        text: root.view.sourceTooltip
        hovering: hover.hovered
    }
}
