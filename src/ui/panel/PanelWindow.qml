import QtQuick
import QtQuick.Window
import Vorn.Panel
import Vorn.Loops
import Vorn.Items
import Vorn.Calendar

Window {
    id: window

    required property PanelEntry panel
    // The home's loops column comes from it once the home's columns are laid out here.
    required property LoopsEntry loops
    // The list sheets and lines of loops, for the layer host once it maps their layers.
    required property ItemsEntry items
    // Hands each home layout its calendar widget (`calendar.widget(page)`).
    required property CalendarEntry calendar

    objectName: "panelWindow"
    title: window.panel.title
    color: window.panel.windowColor
    visible: false

    NumberAnimation on opacity {
        running: window.panel.fading
        to: window.panel.fadeTarget
        duration: window.panel.fadeMilliseconds
        onFinished: window.panel.fadeFinished()
    }

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: window.panel.backdropColor
    }
}
