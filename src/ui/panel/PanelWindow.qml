import QtQuick
import QtQuick.Window
import Vorn.Panel
import Vorn.Loops
import Vorn.Items
import Vorn.Calendar
import Vorn.Home

Window {
    id: window

    required property PanelEntry panel
    // The home's entries; the home itself comes with `panel.home`.
    required property LoopsEntry loops
    // The list sheets and lines of loops, for the layer host once it maps their layers.
    required property ItemsEntry items
    // Hands each home layout its calendar widget (`calendar.widget(page)`).
    required property CalendarEntry calendar

    objectName: "panelWindow"
    title: window.panel.title
    // Where the window cannot be faded, its backdrop and content fade instead.
    color: window.panel.shownBackdropColor
    visible: false

    NumberAnimation {
        objectName: "panelFade"
        target: window
        property: "opacity"
        running: window.panel.windowFading
        to: window.panel.fadeTarget
        duration: window.panel.fadeMilliseconds
        easing: window.panel.fadeEasing // qmllint disable type
        onFinished: window.panel.fadeFinished()
    }
    NumberAnimation {
        target: window.panel
        property: "contentOpacity"
        running: window.panel.contentFading
        to: window.panel.fadeTarget
        duration: window.panel.fadeMilliseconds
        easing: window.panel.fadeEasing // qmllint disable type
        onFinished: window.panel.fadeFinished()
    }

    Loader {
        objectName: "home"
        anchors.fill: parent
        opacity: window.panel.shownContentOpacity
        active: window.panel.hasHome
        focus: true
        sourceComponent: HomeView {
            entry: window.panel.home // qmllint disable unqualified
        }
    }
}
