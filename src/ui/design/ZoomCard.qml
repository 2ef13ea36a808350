import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The large card of one thing opened in full: a person line or a title, the "Close" button,
// a second title line, a subtitle and the content, on glass.
Item {
    id: card

    property string title
    property string personName
    property string personPhoto
    property bool offersClose: false
    property Component subtitle
    default property alias content: body.data
    readonly property var parts: Rules.zoomCard(card.title, card.personName, card.offersClose)

    signal close()

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 48
    Accessible.role: Accessible.Dialog
    Accessible.name: card.title

    GlassSurface {
        id: glass
        anchors.fill: parent
        radius: 32
        shadow: true
    }
    Column {
        id: column
        DesignEnvironment.ground: Rules.stacked(glass.drawing.veil, glass.drawing.base)
        x: 24
        y: 24
        width: card.width - 48
        spacing: 16
        Column {
            visible: card.parts.present
            width: column.width
            spacing: 8
            Item {
                width: column.width
                height: Math.max(lead.height, 30)
                Row {
                    id: lead
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    visible: card.parts.showsPerson
                    Accessible.role: Accessible.StaticText
                    Accessible.name: card.personName
                    Avatar {
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.personName
                        photo: card.personPhoto
                        size: 28
                        namesOnHover: true
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, column.width - 80)
                        text: card.personName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Design.bodyEmphasis
                        color: Design.secondary
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: column.width - 50
                    visible: card.parts.showsTitleLead
                    text: card.title
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font: Design.title
                    color: Design.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: card.title
                }
                VornButton {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.parts.showsClose
                    title: Design.closeTitle
                    systemImage: "xmark"
                    variant: "icon"
                    diameter: 30
                    onClicked: card.close()
                }
            }
            Text {
                width: column.width
                visible: card.parts.showsSecondTitle
                text: card.title
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font: Design.title
                color: Design.primary
                Accessible.role: Accessible.Heading
                Accessible.name: card.title
            }
            Loader {
                width: column.width
                sourceComponent: card.subtitle
            }
        }
        Column {
            id: body
            width: column.width
        }
    }
}
