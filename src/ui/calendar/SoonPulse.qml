// The slow breathing of the countdown before a meeting begins: the kit's breathing, off while
// motion is reduced or the panel is off screen.
import QtQuick
import Vorn.Design

Text {
    id: line

    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    property bool isOn: false
    property real softest: 1

    textFormat: Text.PlainText
    opacity: breath.opacity

    Breathing {
        id: breath
        target: line
        isOn: Rules.both(line.isOn, Rules.not_(line.envReduceMotion))
        softest: line.softest
    }
}
