// The top of a profile: the avatar, the full name, the subtitle line and the assistant's sentence.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: hero

    property string name
    property string photo
    property bool stopsReading: false
    property string subtitle
    property bool hasVoice: false
    property string voice

    topPadding: metrics.topSpace
    spacing: metrics.spacing
    Accessible.role: Accessible.Grouping
    Accessible.name: hero.name

    HeroLook {
        id: metrics
    }

    Item {
        width: hero.width
        height: metrics.avatarSize + metrics.avatarGap
        Avatar {
            anchors.horizontalCenter: parent.horizontalCenter
            name: hero.name
            photo: hero.photo
            size: metrics.avatarSize
            isImportant: false
            stopsReading: hero.stopsReading
            namesOnHover: true
        }
    }
    Text {
        width: hero.width
        horizontalAlignment: Text.AlignHCenter
        text: hero.name
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: metrics.nameLines
        elide: Text.ElideRight
        font: Design.largeTitle
        color: Design.primary
        Accessible.role: Accessible.Heading
        Accessible.name: hero.name
    }
    Text {
        width: hero.width
        visible: Rules.present(hero.subtitle)
        horizontalAlignment: Text.AlignHCenter
        text: hero.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Design.secondary
    }
    VoiceText {
        width: hero.width
        visible: hero.hasVoice
        topPadding: metrics.voiceGap
        horizontalAlignment: Text.AlignHCenter
        size: metrics.voiceSize
        text: hero.voice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
