import QtQuick
import QtQuick.Templates as T
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The ask field: a plain, wrapping text edit that grows to its maximum height and then scrolls.
// Its controller maps the keys, holds the limit, syncs with the model and keeps the focus.
Flickable {
    id: field

    required property AskBarViewModel bar
    property font font
    property real maxHeight: field.bar.fieldMaxHeight
    readonly property alias editor: edit

    implicitHeight: controller.fieldHeight
    contentWidth: field.width
    contentHeight: edit.height
    interactive: controller.scrolls
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: FaintScrollBar { visible: controller.scrolls }

    TextEdit {
        id: edit
        objectName: "askEdit"
        width: field.width
        topPadding: controller.inset
        bottomPadding: controller.inset
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: field.font
        color: Design.primary
        selectionColor: Design.chosenFill
        selectedTextColor: Design.primary
        selectByMouse: true
        persistentSelection: false
        activeFocusOnTab: field.enabled
        // Plain Tab picks the bar's mode; Ctrl+Tab moves on.
        property bool takesTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: controller.accessibleName
        Accessible.description: field.bar.fieldDescription

        // The empty bar's plain placeholder, under the caret, inside the field whose description
        // speaks it.
        Text {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            z: -1
            visible: field.bar.showsPlainPlaceholder
            text: field.bar.placeholder
            textFormat: Text.PlainText
            font: field.font
            color: Design.tertiary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    AskFieldController {
        id: controller
        item: edit
        flickable: field
        bar: field.bar
        font: field.font
        width: field.width
        maximum: field.maxHeight
        takesFocus: field.enabled
    }
}
