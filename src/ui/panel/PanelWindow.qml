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
    color: window.panel.fadesContent
           ? Qt.rgba(window.panel.backdropColor.r, window.panel.backdropColor.g, window.panel.backdropColor.b,
                     window.panel.backdropColor.a * window.panel.contentOpacity)
           : window.panel.backdropColor
    visible: false

    NumberAnimation {
        target: window.panel.fadesContent ? window.panel : window
        property: window.panel.fadesContent ? "contentOpacity" : "opacity"
        running: window.panel.fading
        to: window.panel.fadeTarget
        duration: window.panel.fadeMilliseconds
        onFinished: window.panel.fadeFinished()
    }

    Loader {
        objectName: "home"
        anchors.fill: parent
        opacity: window.panel.fadesContent ? window.panel.contentOpacity : 1
        active: window.panel.hasHome
        focus: true
        sourceComponent: HomeView {
            entry: window.panel.home // qmllint disable unqualified
        }
    }
}
