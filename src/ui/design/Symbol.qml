import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A symbol of the kit's symbol table, drawn from the icon font; decorative unless named.
Text {
    id: symbol

    property string name
    property real size: 13
    property string weight: "medium"

    text: Design.symbol(symbol.name)
    font: Design.symbolFont(symbol.size, symbol.weight)
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true

    // The symbol's bounce: one scale pulse.
    signal bounce()
    onBounce: pulse.restart()

    SequentialAnimation {
        id: pulse
        NumberAnimation { target: symbol; property: "scale"; to: 1.18; duration: 110; easing.type: Easing.OutQuad } // qmllint disable type unqualified
        NumberAnimation { target: symbol; property: "scale"; to: 1; duration: 190; easing.type: Easing.OutBack } // qmllint disable type unqualified
    }
}
