import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A confirmation in place: the sentence (or the last failure), "Cancel" and the confirming
// button; counted as an open editor while shown, and scrolled into the view around it as it opens.
// It opens with the keyboard on its first button and gives it back to what opened it as it goes;
// a screen reader is told its sentence as it shows.
AccessibleAlert {
    id: strip

    property string message
    property string confirmTitle
    property string workingTitle
    property string meaning
    property bool isWorking: false
    property string failure
    readonly property var look: Rules.inlineConfirm(strip.message, strip.confirmTitle, strip.workingTitle, strip.meaning,
                                                    strip.isWorking, strip.failure)

    signal cancelled()
    signal confirmed()

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24
    LayerFocus.opens: true
    Accessible.role: Accessible.AlertMessage
    Accessible.name: strip.look.sentence

    EditorMark {
        item: strip
        active: true
    }
    KeptInView {
        item: strip
        active: strip.visible
    }
    VornPane {
        anchors.fill: parent
        radius: 16
    }
    Column {
        id: column
        x: 14
        y: 12
        width: strip.width - 28
        spacing: 8
        Text {
            width: column.width
            text: strip.look.sentence
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: strip.look.sentenceColor
        }
        Row {
            anchors.right: parent.right
            spacing: 4
            VornButton {
                title: Design.cancelTitle
                variant: "quiet"
                tone: "secondary"
                enabled: strip.look.enabled
                onClicked: strip.cancelled()
            }
            VornButton {
                title: strip.look.confirmTitle
                variant: strip.look.confirmVariant
                meaning: strip.meaning
                tone: "primary"
                enabled: strip.look.enabled
                onClicked: strip.confirmed()
            }
        }
    }
}
