import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The kit's More menu: a plain "ellipsis" button without an indicator that opens a popup of
// titled items with symbols, and dividers. `items` holds maps { id, title, systemImage,
// divider }, every map with all four keys; a chosen item closes the popup and emits `chosen`
// with its id.
T.AbstractButton {
    id: control

    property var items: []
    property string tooltip
    property string accessibilityLabel
    readonly property bool opened: popup.opened

    signal chosen(string id)

    focusPolicy: Qt.TabFocus
    implicitWidth: 30
    implicitHeight: 28
    opacity: Rules.opacityWhen(control.enabled, false)
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: control.accessibilityLabel
    onClicked: popup.open()
    onChosen: popup.close()

    // Open, the menu takes the first Escape; the view under it closes on the next.
    EscapeHandler {
        item: control
        focused: true
        offered: popup.opened
        onEscaped: popup.close()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
        enabled: control.enabled
    }
    TooltipTip {
        item: control
        text: control.tooltip
        hovering: Rules.both(hover.hovered, Rules.not_(popup.opened))
    }

    background: Rectangle {
        radius: control.height / 2
        color: Rules.pickColor(Rules.either(hover.hovered, control.visualFocus), Design.hoverFill, Design.clear)
    }
    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: "ellipsis"
            size: 13
            weight: "bold"
            color: Design.secondary
            Accessible.ignored: true
        }
    }

    T.Popup {
        id: popup
        objectName: "morePopup"
        y: control.height + 4
        padding: 6
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        implicitWidth: Math.max(180, list.implicitWidth + leftPadding + rightPadding)
        implicitHeight: list.implicitHeight + topPadding + bottomPadding

        background: Item {
            GlassSurface {
                anchors.fill: parent
                radius: 12
                shadow: true
            }
        }
        contentItem: Column {
            id: list
            Repeater {
                model: control.items
                Item {
                    id: entry
                    required property var modelData
                    readonly property bool isDivider: entry.modelData.divider
                    width: list.width
                    implicitWidth: Rules.pickNumber(entry.isDivider, 0, row.implicitWidth + 20)
                    implicitHeight: Rules.pickNumber(entry.isDivider, 9, 28)

                    Rectangle {
                        visible: entry.isDivider
                        anchors.verticalCenter: parent.verticalCenter
                        x: 8
                        width: parent.width - 16
                        height: 1
                        color: Design.divider
                    }
                    T.AbstractButton {
                        id: itemButton
                        objectName: entry.modelData.id
                        visible: Rules.not_(entry.isDivider)
                        anchors.fill: parent
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.MenuItem
                        Accessible.name: entry.modelData.title
                        onClicked: control.chosen(entry.modelData.id)
                        HoverHandler {
                            id: itemHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        background: Rectangle {
                            radius: 8
                            color: Rules.pickColor(Rules.either(itemHover.hovered, itemButton.visualFocus), Design.hoverFill, Design.clear)
                        }
                        contentItem: Item {
                            Row {
                                id: row
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                Symbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: entry.modelData.systemImage
                                    size: 12
                                    weight: "medium"
                                    color: Design.secondary
                                    Accessible.ignored: true
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.modelData.title
                                    textFormat: Text.PlainText
                                    font: Design.body
                                    color: Design.primary
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
