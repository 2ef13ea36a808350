import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A person's round picture: the photo, else the initial on the name's tint, else a person
// symbol; the crossed-out eye for someone the assistant stopped reading; a star when important.
Item {
    id: avatar

    property string name
    property string photo
    property real size: 28
    property bool isImportant: false
    property bool stopsReading: false
    property bool namesOnHover: false

    implicitWidth: avatar.size
    implicitHeight: avatar.size
    Accessible.role: Accessible.Graphic
    Accessible.name: avatar.name
    Accessible.description: look.accessibilityValue

    AvatarLook {
        id: look
        item: avatar
        name: avatar.name
        photo: avatar.photo
        size: avatar.size
        isImportant: avatar.isImportant
        stopsReading: avatar.stopsReading
        namesOnHover: avatar.namesOnHover
    }
    HoverHandler {
        id: hover
    }
    TooltipTip {
        item: avatar
        text: look.tooltip
        hovering: hover.hovered
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: look.background
        Accessible.ignored: true
    }
    PhotoCircle {
        anchors.fill: parent
        visible: look.showsPhoto
        image: look.image
        Accessible.ignored: true
    }
    Text {
        anchors.centerIn: parent
        text: look.faceText
        textFormat: Text.PlainText
        font: look.faceFont
        color: look.foreground
        Accessible.ignored: true
    }
    Item {
        visible: look.showsStar
        width: look.starBox
        height: look.starBox
        x: avatar.size - look.starBox + look.starOffsetX
        y: avatar.size - look.starBox + look.starOffsetY
        Accessible.ignored: true
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Design.solidSurface
        }
        Text {
            anchors.centerIn: parent
            text: Design.symbol("star.fill")
            textFormat: Text.PlainText
            font: look.starFont
            color: Design.gold
        }
    }
}
