// The note input row: the plus, the input growing from one line to three and then scrolling,
// and the add button while the text has words. Return submits; a click anywhere focuses it.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: field

    property string placeholder
    property string text
    property bool isSaving: false
    property bool hasWords: false
    property string addTitle
    readonly property alias input: input

    signal edited(string text)
    signal added()

    implicitHeight: Math.max(look.fieldMinHeight, scroller.height + look.fieldInsetsV)

    NotesLook {
        id: look
    }
    TapHandler {
        onTapped: input.forceActiveFocus()
    }
    // A text field shows its focus however it came.
    FocusRing {
        anchors.fill: scroller
        control: input
        visible: input.activeFocus
    }
    Symbol {
        id: plus
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        height: look.plusFrame
        name: look.plus
        size: look.plusSize
        weight: look.semibold
        color: look.plusInk(input.activeFocus)
        Accessible.ignored: true
    }
    Flickable {
        id: scroller
        anchors.left: plus.right
        anchors.leftMargin: look.fieldGap
        anchors.right: add.left
        anchors.rightMargin: look.fieldGap
        anchors.bottom: parent.bottom
        anchors.bottomMargin: look.fieldInset
        height: Math.min(input.implicitHeight, look.fieldMaxHeight)
        contentHeight: input.implicitHeight
        clip: true
        interactive: false
        TextEdit {
            id: input
            objectName: "noteInput"
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: field.placeholder
            width: scroller.width
            text: field.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Design.body
            color: Design.primary
            onTextChanged: field.edited(input.text)
            onCursorRectangleChanged: scroller.contentY = Math.max(0, input.cursorRectangle.y + input.cursorRectangle.height - scroller.height)
            Keys.onReturnPressed: field.added()
            Keys.onEnterPressed: field.added()
            Text {
                anchors.fill: parent
                visible: Rules.not_(Rules.present(input.text))
                text: field.placeholder
                textFormat: Text.PlainText
                font: Design.body
                color: Design.tertiary
            }
        }
    }
    VornPressable {
        id: add
        objectName: "addButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: look.addSize
        height: look.addSize
        visible: field.hasWords
        opacity: look.actionOpacity(field.hasWords)
        enabled: Rules.not_(field.isSaving)
        Behavior on opacity { NumberAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
        text: field.addTitle
        ringRadius: look.addRadius
        onClicked: field.added()
        Rectangle {
            anchors.fill: parent
            radius: look.addRadius
            color: Design.violet
        }
        Symbol {
            anchors.centerIn: parent
            name: look.arrowUp
            size: look.arrowSize
            weight: look.bold
            color: Design.onFill
        }
        TooltipTip {
            item: add
            text: field.addTitle
            hovering: add.hovering
        }
    }
}
