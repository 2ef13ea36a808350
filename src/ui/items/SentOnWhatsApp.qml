// Where a reply the card sent stands on WhatsApp: the mark, "Sending on WhatsApp" with waiting
// dots, or "Sent on WhatsApp" with one tick (sent) or two (delivered), at the trailing edge.
import QtQuick
import Vorn.Design
import Vorn.Items
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type unqualified

Item {
    id: line

    // "sending", "sent" or "delivered" (an Item's own `state` names its States).
    property alias sentState: look.state

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: look.spoken

    SentLineLook {
        id: look
        reduceMotion: DesignEnvironment.reduceMotion
    }

    Row {
        id: row
        anchors.right: parent.right
        spacing: look.spacing

        BrandMark {
            anchors.verticalCenter: parent.verticalCenter
            name: look.mark
            size: look.markSize
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: look.text
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.secondary
            Accessible.ignored: true
        }
        WaitingDots {
            anchors.verticalCenter: parent.verticalCenter
            visible: look.showsDots
            meaning: look.dotMeaning
            dotSize: look.dotSize
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.tickSpacing
            Repeater {
                model: look.ticks
                Symbol {
                    required property int modelData
                    name: look.tickSymbol
                    size: look.tickSize
                    weight: look.tickWeight
                    color: Design.secondary
                    // A tick fades in as the dots give way to it.
                    NumberAnimation on opacity { from: 0; to: 1; duration: look.duration; easing: look.easing } // qmllint disable type
                }
            }
        }
    }
}
