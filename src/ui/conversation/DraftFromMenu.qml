// The number a drafted message goes from: a pull-down of the user's numbers while the draft may
// change, plain words otherwise.
import QtQuick
import QtQuick.Controls
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: view

    required property var card
    required property TurnViewModel turn
    readonly property var look: view.turn.look

    implicitWidth: label.implicitWidth + (view.look.menuPadH + view.look.menuPadH)
    implicitHeight: label.implicitHeight + (view.look.menuPadV + view.look.menuPadV)

    Text {
        objectName: "fixedFrom"
        anchors.centerIn: parent
        visible: view.card.fixedFrom
        text: view.card.fromLabel
        textFormat: Text.PlainText
        font: Design.caption
        color: Design.tertiary
    }
    Rectangle {
        anchors.fill: parent
        visible: view.card.menu
        radius: height * view.look.capsule
        color: Design.primary
        opacity: view.turn.menuFill(hover.hovered)
    }
    Row {
        id: label
        objectName: "fromMenu"
        anchors.centerIn: parent
        visible: view.card.menu
        spacing: view.look.menuPadV
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: view.card.fromSpoken
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: view.card.fromLabel
            textFormat: Text.PlainText
            font: Design.caption
            color: view.turn.menuColor(hover.hovered)
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: view.turn.words.menuSymbol
            size: view.look.chevronSize
            weight: view.turn.words.bold
            color: view.turn.menuColor(hover.hovered)
        }
    }
    HoverHandler {
        id: hover
        enabled: view.card.menu
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: view.card.menu
        onTapped: menu.popup(view, 0, view.height)
    }
    TooltipTip {
        item: view
        text: view.turn.words.fromTip
        hovering: hover.hovered
    }
    Menu {
        id: menu
        padding: view.look.menuPadV
        background: GlassSurface {
            implicitWidth: view.look.menuWidth
            radius: view.look.paneRadius
            shadow: true
        }
        Repeater {
            model: view.card.numbers
            MenuItem {
                id: row
                required property var modelData
                checkable: true
                checked: row.modelData.current
                text: row.modelData.name
                indicator: Symbol {
                    x: view.look.menuPadH
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.checked
                    name: view.turn.words.check
                    size: view.look.choiceCheck
                    weight: view.turn.words.semibold
                    color: Design.violetInk
                }
                contentItem: Text {
                    leftPadding: view.look.menuTextInset
                    text: row.text
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.primary
                }
                background: Rectangle {
                    radius: view.look.menuPadV
                    color: Design.hoverFill
                    visible: row.highlighted
                }
                onTriggered: view.turn.switchNumber(view.card.id, row.modelData.id)
            }
        }
    }
}
