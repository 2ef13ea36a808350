// One person of the people step: the face, the name (and "Vorn won't read them" while hidden),
// the Important toggle (invisible while hidden) and the Don't read toggle.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: row

    required property var person
    required property var texts
    signal important(string id)
    signal dontRead(string id)

    height: 46
    Accessible.role: Accessible.Grouping
    Accessible.name: row.person.name

    Avatar {
        id: face
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        size: 32
        name: row.person.name
        photo: row.person.photo
        isImportant: row.person.important
        stopsReading: row.person.hidden
        namesOnHover: true
    }
    Column {
        anchors.left: face.right
        anchors.leftMargin: 10
        anchors.right: toggles.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Design.bodyEmphasis
            color: Rules.pickColor(row.person.hidden, Design.tertiary, Design.primary)
            text: row.person.name
            Behavior on color { ColorAnimation { duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion) } }
        }
        VornTransition {
            shown: row.person.hidden
            Text {
                textFormat: Text.PlainText
                font: Design.caption
                color: Design.redInk
                text: row.texts.wontRead
            }
        }
    }
    Row {
        id: toggles
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        MarkToggle {
            title: row.texts.importantTitle
            systemImage: "star"
            onSystemImage: "star.fill"
            meaning: "important"
            spin: 144
            isOn: row.person.important
            opacity: Number(row.person.shown)
            scale: 0.88 + 0.12 * Number(row.person.shown)
            enabled: row.person.shown
            Accessible.ignored: row.person.hidden
            Behavior on opacity { NumberAnimation { duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion); easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) } }
            Behavior on scale { NumberAnimation { duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion); easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) } }
            onActivated: row.important(row.person.id)
        }
        MarkToggle {
            title: row.texts.dontReadTitle
            onTitle: row.texts.notReadTitle
            systemImage: "eye"
            onSystemImage: "eye.slash"
            meaning: "stopReading"
            isOn: row.person.hidden
            onActivated: row.dontRead(row.person.id)
        }
    }
}
