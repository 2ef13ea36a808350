// The stand-alone relink window: fixed size, closable, on top of other windows.
import QtQuick
import QtQuick.Window
import Vorn.Design
import Vorn.Relink
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type unqualified

Window {
    id: window

    required property RelinkViewModel relink

    title: window.relink.windowTitle
    width: window.relink.windowWidth
    height: window.relink.windowHeight
    minimumWidth: window.relink.windowWidth
    maximumWidth: window.relink.windowWidth
    minimumHeight: window.relink.windowHeight
    maximumHeight: window.relink.windowHeight
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowCloseButtonHint | Qt.WindowStaysOnTopHint
    color: Design.solidSurface

    RelinkView {
        anchors.fill: parent
        relink: window.relink
    }
}
