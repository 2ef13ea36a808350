import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// What an empty list, card or column says instead, centred in its space.
Item {
    id: empty

    property string title
    property string message
    property string systemImage
    property string zuduvi
    property string actionTitle
    property bool offersAction: false
    readonly property var figure: Rules.emptyState(empty.zuduvi, empty.systemImage)

    signal action()

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(320, empty.width)
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: empty.title
        Accessible.description: empty.message

        Item {
            width: column.width
            height: 32
            visible: empty.figure.showsMood
            // The mascot is made only when it shows.
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: empty.figure.showsMood
                sourceComponent: VornMark {
                    size: 30
                    mood: empty.zuduvi
                }
            }
        }
        Item {
            width: column.width
            height: 22
            visible: empty.figure.showsSymbol
            Symbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: empty.systemImage
                size: 20
                weight: "regular"
                color: Design.tertiary
            }
        }
        Text {
            width: column.width
            text: empty.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Design.bodyEmphasis
            color: Design.secondary
        }
        Text {
            width: column.width
            visible: Rules.present(empty.message)
            text: empty.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Design.callout
            color: Design.tertiary
        }
        Item {
            width: column.width
            height: button.height + 2
            visible: Rules.presentBoth(empty.actionTitle, empty.offersAction)
            VornButton {
                id: button
                y: 2
                anchors.horizontalCenter: parent.horizontalCenter
                title: empty.actionTitle
                variant: "quiet"
                tone: "primary"
                onClicked: empty.action()
            }
        }
    }
}
