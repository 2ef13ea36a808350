// The slow breathing of the countdown before a meeting begins: the kit's breathing, off while
// motion is reduced or the panel is off screen.
import QtQuick
import Vorn.Design

Text {
    id: line

    property bool isOn: false
    property real softest: 1

    textFormat: Text.PlainText
    opacity: breath.opacity

    Breathing {
        id: breath
        target: line
        isOn: line.isOn
        softest: line.softest
    }
}
