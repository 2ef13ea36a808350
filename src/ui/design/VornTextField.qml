import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The kit's text entry, single-line or multi-line. The caller owns the text (`text`, and
// `edited` for each change the user makes) and hears submit, cancel and blur.
Item {
    id: field

    property string label
    property string text
    property string prompt
    property string systemImage
    property string reading
    property string readingMeaning
    property font font: Design.body
    property real fieldHeight: 34
    property bool multiline: false
    property real minHeight: 64
    property bool isDisabled: false
    property bool focusOnAppear: false
    property bool offersSubmit: false
    property bool offersCancel: false
    // What a handled cancel answers: true takes the Escape key.
    property bool cancelConsumes: true
    readonly property bool focused: Rules.either(line.activeFocus, area.activeFocus)

    signal edited(string text)
    signal submitted()
    signal cancelled()
    signal blurred()

    implicitWidth: 240
    implicitHeight: Rules.pickNumber(field.multiline, field.minHeight, field.fieldHeight)
    opacity: look.opacity
    enabled: Rules.not_(field.isDisabled)

    TextFieldLook {
        id: look
        item: field
        text: field.text
        prompt: field.prompt
        reading: field.reading
        readingMeaning: field.readingMeaning
        multiline: field.multiline
        isDisabled: field.isDisabled
        focused: field.focused
        onEdited: field.edited(look.editedText)
    }
    BlurTracker {
        focused: field.focused
        onBlurred: field.blurred()
    }
    SubmitKeys {
        item: line
        offersSubmit: field.offersSubmit
        onSubmitted: field.submitted()
    }
    SubmitKeys {
        item: area
        multiline: true
        offersSubmit: field.offersSubmit
        onSubmitted: field.submitted()
    }
    EscapeHandler {
        item: field
        focused: field.focused
        offered: field.offersCancel
        consumes: field.cancelConsumes
        onEscaped: field.cancelled()
    }
    EditorMark {
        item: field
        active: look.openEditor
    }
    FocusRequest {
        item: Rules.pickItem(field.multiline, area, line)
        enabled: field.focusOnAppear
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
    TapHandler {
        onTapped: Rules.pickItem(field.multiline, area, line).forceActiveFocus()
    }
    HoverHandler {
        cursorShape: Qt.IBeamCursor // qmllint disable type unqualified
    }

    Row {
        id: lineRow
        visible: Rules.not_(field.multiline)
        x: 12
        width: parent.width - 24
        height: field.fieldHeight
        spacing: 8
        Symbol {
            id: lead
            anchors.verticalCenter: parent.verticalCenter
            visible: Rules.present(field.systemImage)
            name: field.systemImage
            size: 12
            weight: "medium"
            color: Design.tertiary
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: lineRow.width - Rules.pickNumber(lead.visible, lead.width + 8, 0) - Rules.pickNumber(look.readingShown, readingLine.width + 8, 0)
            height: line.implicitHeight
            TextInput {
                id: line
                objectName: "textInput"
                width: parent.width
                text: field.text
                font: field.font
                color: Design.primary
                selectionColor: Design.violet
                clip: true
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: field.label
                // The drawn prompt, where it says more than the name.
                Accessible.description: Rules.spokenPrompt(field.prompt, field.label)
                onTextEdited: field.edited(line.text)
                // The prompt inside the field, which speaks its words: read once.
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: look.promptShown
                    text: field.prompt
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: field.font
                    color: Design.tertiary
                    Accessible.ignored: true
                }
            }
        }
        VornTransition {
            id: readingLine
            anchors.verticalCenter: parent.verticalCenter
            shown: look.readingShown
            kind: "appear"
            motion: "snappy"
            Text {
                id: readingText
                text: look.heldReading
                textFormat: Text.PlainText
                font: Design.caption
                color: look.readingColor
                Accessible.name: look.readingLabel
                Accessible.ignored: Rules.not_(look.readingShown)
            }
        }
    }

    Item {
        visible: field.multiline
        anchors.fill: parent
        Flickable {
            id: flick
            anchors.fill: parent
            anchors.leftMargin: 7
            anchors.rightMargin: 7
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            contentHeight: area.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TextEdit {
                id: area
                objectName: "textArea"
                width: flick.width
                height: Math.max(area.implicitHeight, flick.height)
                leftPadding: 5
                rightPadding: 5
                text: field.text
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font: field.font
                color: Design.primary
                selectionColor: Design.violet
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: field.label
                // The drawn prompt, where it says more than the name.
                Accessible.description: Rules.spokenPrompt(field.prompt, field.label)
                onTextChanged: look.editorChanged(area.text, field.text)
                // The prompt inside the field, which speaks its words: read once.
                Text {
                    x: area.leftPadding
                    width: area.width - area.leftPadding - area.rightPadding
                    visible: look.promptShown
                    text: field.prompt
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: field.font
                    color: Design.tertiary
                    Accessible.ignored: true
                }
            }
        }
    }
}
