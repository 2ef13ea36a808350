// A date worded relative to now in a style, kept current by the minute; read out in full.
import QtQuick
import Vorn.Design

Text {
    id: root

    readonly property var envMinute: DesignEnvironment.minute
    readonly property var envNow: DesignEnvironment.now

    property alias date: wording.date
    property alias style: wording.style
    property alias meaning: look.meaning
    property alias ink: look.ink

    WhenWording {
        id: wording
        fixedNow: root.envNow
        minute: root.envMinute
    }
    WhenTextLook { id: look }

    text: wording.text
    color: look.color
    font: look.font
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: wording.spokenText
}
