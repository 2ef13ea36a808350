import QtQuick
import QtQuick.Layouts
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The kit's More menu: a plain "ellipsis" button without an indicator that opens the kit's popup
// of titled items with symbols, and dividers. `items` holds maps { id, title, systemImage,
// divider }, every map with all four keys (and `checked`, when the current one carries the check
// mark); a chosen item closes the popup and emits `chosen` with its id. The ellipsis turns
// primary under the pointer, on a faint capsule, which alone takes the pointer.
VornPressable {
    id: control

    property var items: []
    property string tooltip
    property string accessibilityLabel
    readonly property bool opened: popup.opened

    signal chosen(string id)

    implicitWidth: 30
    implicitHeight: 28
    ringRadius: control.height / 2
    containmentMask: CapsuleHitArea { item: control }
    opacity: Rules.opacityWhen(control.enabled, false)
    text: control.accessibilityLabel
    Accessible.role: Accessible.ButtonMenu
    onClicked: popup.open()
    onChosen: popup.close()

    // Open, the menu takes the first Escape; the view under it closes on the next.
    EscapeHandler {
        item: control
        focused: true
        offered: popup.opened
        onEscaped: popup.close()
    }
    TooltipTip {
        item: control
        text: control.tooltip
        hovering: Rules.both(control.hovering, Rules.not_(popup.opened))
    }

    background: Rectangle {
        radius: control.height / 2
        color: Rules.pickColor(control.lifted, Design.hoverFill, Design.clear)
    }
    contentItem: Item {
        Symbol {
            objectName: "ellipsis"
            anchors.centerIn: parent
            name: "ellipsis"
            size: 13
            weight: "bold"
            color: Rules.pickColor(control.lifted, Design.primary, Design.secondary)
            Accessible.ignored: true
        }
    }

    MenuPopup {
        id: popup
        objectName: "morePopup"
        title: control.accessibilityLabel
        y: control.height + 4
        live: control.DesignEnvironment.live
        Repeater {
            model: control.items
            Item {
                id: entry
                required property var modelData
                readonly property bool isDivider: entry.modelData.divider
                Layout.fillWidth: true
                implicitWidth: Rules.pickNumber(entry.isDivider, 0, itemButton.implicitWidth)
                implicitHeight: Rules.pickNumber(entry.isDivider, divider.implicitHeight, itemButton.implicitHeight)
                MenuDivider {
                    id: divider
                    visible: entry.isDivider
                    width: entry.width
                }
                MenuRow {
                    id: itemButton
                    objectName: entry.modelData.id
                    visible: Rules.not_(entry.isDivider)
                    width: entry.width
                    title: entry.modelData.title
                    systemImage: entry.modelData.systemImage
                    marked: Rules.truthy(entry.modelData.checked)
                    onClicked: control.chosen(entry.modelData.id)
                }
            }
        }
    }
}
