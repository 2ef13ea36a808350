// One row of a person's details: the label, then the value with "Edit", the add button, or the
// field being edited with "Save".
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: row

    property string label
    property string value
    property bool editing: false
    property bool showsAdd: false
    property string addTitle
    property string draft
    property string fieldLabel
    property string prompt
    property string editTitle
    property string editLabel
    property string saveTitle
    property bool canSave: true
    readonly property bool showsValue: Rules.not_(Rules.either(row.editing, row.showsAdd))
    readonly property alias field: field

    signal editRequested()
    readonly property alias typedText: typed.text

    signal draftEdited()
    signal saveRequested()
    signal cancelRequested()

    implicitHeight: Math.max(look.rowHeight, field.height)

    ProfileLook {
        id: look
    }

    Text {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        width: look.labelWidth
        text: row.label
        textFormat: Text.PlainText
        font: Design.callout
        color: Design.tertiary
    }

    Text {
        anchors.left: labelText.right
        anchors.leftMargin: look.rowSpacing
        anchors.right: editButton.left
        anchors.rightMargin: look.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        visible: row.showsValue
        text: row.value
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        maximumLineCount: 1
        font: Design.body
        color: Design.primary
    }
    VornButton {
        id: editButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: row.showsValue
        title: row.editTitle
        systemImage: look.editSymbol
        variant: look.quiet
        tone: look.secondaryTone
        Accessible.name: row.editLabel
        onClicked: row.editRequested()
    }

    VornButton {
        anchors.left: labelText.right
        anchors.leftMargin: look.rowSpacing + look.addInset
        anchors.verticalCenter: parent.verticalCenter
        visible: row.showsAdd
        title: row.addTitle
        systemImage: look.addSymbol
        variant: look.quiet
        tone: look.primaryTone
        onClicked: row.editRequested()
    }

    VornTextField {
        id: field
        anchors.left: labelText.right
        anchors.leftMargin: look.rowSpacing
        anchors.right: saveButton.left
        anchors.rightMargin: look.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        visible: row.editing
        label: row.fieldLabel
        text: row.draft
        prompt: row.prompt
        font: Design.body
        fieldHeight: look.fieldHeight
        minHeight: look.fieldMinHeight
        focusOnAppear: true
        offersSubmit: true
        offersCancel: row.editing
        cancelConsumes: true
        onSubmitted: row.saveRequested()
        onCancelled: row.cancelRequested()
    }
    TypedText {
        id: typed
        field: field
        onTextChanged: row.draftEdited()
    }
    VornButton {
        id: saveButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: row.editing
        enabled: row.canSave
        title: row.saveTitle
        variant: look.quiet
        tone: look.primaryTone
        onClicked: row.saveRequested()
    }
}
