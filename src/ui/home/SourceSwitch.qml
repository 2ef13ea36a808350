import QtQuick
import QtQuick.Layouts
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The number switch: the current source's faces and title on a glass capsule, lifted under the
// pointer, on keyboard focus or when forced; a press opens the kit's popup of numbers under it,
// the current one checked, and "Add another account…".
VornPressable {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view
    readonly property bool opened: menu.opened

    HomeLook { id: look }

    implicitWidth: row.implicitWidth + look.switchLeading + look.switchTrailing
    implicitHeight: look.switchHeight
    ringRadius: look.half(look.switchHeight)
    text: root.view.sourceLabel
    hint: root.view.sourceHint
    scale: Rules.pickNumber(Rules.both(root.lifted, Rules.not_(root.DesignEnvironment.reduceMotion)), look.liftScale, 1)
    onClicked: menu.open()
    // Open, the menu takes the first Escape, and the panel stays.
    EscapeHandler {
        item: root
        focused: true
        offered: menu.opened
        onEscaped: menu.close()
    }
    // The snappy spring, or the reduced ease-in-out under reduce motion.
    Behavior on scale {
        NumberAnimation {
            duration: Design.motionDuration(look.snappy, root.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.snappy, root.DesignEnvironment.reduceMotion)
        }
    }

    GlassSurface {
        id: glass
        anchors.fill: parent
        radius: look.half(look.switchHeight)
    }
    Row {
        id: row
        DesignEnvironment.ground: Rules.stacked(glass.drawing.veil, glass.drawing.base)
        x: look.switchLeading
        anchors.verticalCenter: parent.verticalCenter
        spacing: look.cornerSpacing
        SourceFaces {
            objectName: "sourceFaces"
            anchors.verticalCenter: parent.verticalCenter
            list: root.view.sourceFaces
            two: root.view.sourceHasTwoFaces
            size: look.faceSize
            pairWidth: look.facePairWidth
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
            objectName: "sourceChevron"
            anchors.verticalCenter: parent.verticalCenter
            name: look.chevronSymbol
            size: look.switchChevron
            weight: look.semibold
            color: Rules.pickColor(root.lifted, Design.secondary, Design.tertiary)
        }
    }
    TooltipTip {
        item: root
        text: root.view.sourceTooltip
        hovering: Rules.both(root.hovering, Rules.not_(menu.opened))
    }

    MenuPopup {
        id: menu
        objectName: "sourceMenu"
        title: root.view.sourceTooltip
        y: root.height + look.menuGap
        live: root.DesignEnvironment.live
        onChosen: (index) => root.view.chooseSource(index)
        Repeater {
            model: root.view.sourceMenu
            Item {
                id: entry
                required property var modelData
                required property int index
                readonly property bool isDivider: Rules.sameText(entry.modelData.kind, look.dividerKind)
                Layout.fillWidth: true
                implicitWidth: Rules.pickNumber(entry.isDivider, 0, choice.implicitWidth)
                implicitHeight: Rules.pickNumber(entry.isDivider, divider.implicitHeight, choice.implicitHeight)
                MenuDivider {
                    id: divider
                    visible: entry.isDivider
                    width: entry.width
                }
                MenuRow {
                    id: choice
                    objectName: entry.modelData.title
                    visible: Rules.not_(entry.isDivider)
                    width: entry.width
                    title: entry.modelData.title
                    detail: entry.modelData.detail
                    systemImage: entry.modelData.systemImage
                    marked: entry.modelData.checked
                    leadingWidth: look.menuFacePairWidth
                    onClicked: menu.chosen(entry.index)
                    SourceFaces {
                        anchors.verticalCenter: parent.verticalCenter
                        list: entry.modelData.faces
                        two: entry.modelData.twoFaces
                        size: look.menuFaceSize
                        pairWidth: look.menuFacePairWidth
                    }
                }
            }
        }
    }
}
