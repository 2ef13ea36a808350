// Why a typed time or an edit was refused: a mark and the sentence, read as one element.
import QtQuick
import Vorn.Design

Item {
    id: line

    property string text

    implicitHeight: words.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: line.text

    Symbol {
        id: mark
        x: 4
        y: words.y + (words.implicitHeight / words.lineCount - mark.height) / 2
        name: "exclamationmark.circle"
        size: 11
        weight: "medium"
        color: Design.secondary
        Accessible.ignored: true
    }
    Text {
        id: words
        x: mark.x + mark.width + 6
        width: line.width - x - 4
        text: line.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Design.secondary
        Accessible.ignored: true
    }
}
