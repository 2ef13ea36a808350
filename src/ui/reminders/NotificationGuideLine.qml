import QtQuick
import Vorn.Design
import Vorn.Reminders

// The guide's capsule: the mark and what to switch on, then "Notifications are on.".
Item {
    id: root

    required property NotificationGuideLineModel guide

    implicitWidth: row.implicitWidth + root.guide.insetX + root.guide.insetX + root.guide.margin + root.guide.margin
    implicitHeight: row.implicitHeight + root.guide.insetY + root.guide.insetY + root.guide.margin + root.guide.margin

    GlassSurface {
        id: glass
        anchors.fill: parent
        anchors.margins: root.guide.margin
        radius: root.guide.radius
        shadow: true
    }
    Rectangle {
        anchors.fill: glass
        radius: glass.height
        color: root.guide.fill
        opacity: root.guide.fillOpacity
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.guide.spacing
        VornMark {
            anchors.verticalCenter: parent.verticalCenter
            size: root.guide.markSize
            mood: root.guide.mood
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.guide.text
            textFormat: Text.PlainText
            font: root.guide.font
            color: root.guide.primary
        }
    }
}
