// The number a drafted message goes from: the kit's popup of the user's numbers, the current one
// checked, while the draft may change; plain words otherwise.
import QtQuick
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
        anchors.right: parent.right
        anchors.rightMargin: view.look.menuPadH
        anchors.verticalCenter: parent.verticalCenter
        visible: view.card.fixedFrom
        text: view.card.fromLabel
        textFormat: Text.PlainText
        font: Design.caption
        color: Design.tertiary
    }
    MoreMenu {
        id: menu
        objectName: "fromMenu"
        anchors.fill: parent
        visible: view.card.menu
        items: view.card.menuItems
        tooltip: view.turn.words.fromTip
        accessibilityLabel: view.card.fromSpoken
        onChosen: (id) => view.turn.switchNumber(view.card.id, id)
        background: Rectangle {
            radius: height * view.look.capsule
            color: Design.primary
            opacity: view.turn.menuFill(menu.hovered)
        }
        contentItem: Item {
            Row {
                id: label
                anchors.centerIn: parent
                spacing: view.look.menuPadV
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.card.fromLabel
                    textFormat: Text.PlainText
                    font: Design.caption
                    color: view.turn.menuColor(menu.hovered)
                    Accessible.ignored: true
                }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.turn.words.menuSymbol
                    size: view.look.chevronSize
                    weight: view.turn.words.bold
                    color: view.turn.menuColor(menu.hovered)
                }
            }
        }
    }
}
