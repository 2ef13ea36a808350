import QtQuick
import Vorn.Design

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
}
