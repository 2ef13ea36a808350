// One person of the people step: the face, the name (and "Vorn won't read them" while hidden),
// the Important toggle (invisible while hidden) and the Don't read toggle.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: row

    required property var modelData
    required property var texts
    signal important(string id)
    signal dontRead(string id)

    height: 46
    Accessible.role: Accessible.Grouping
    Accessible.name: row.modelData.name

    Avatar {
        id: face
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        size: 32
        name: row.modelData.name
        photo: row.modelData.photo
        isImportant: row.modelData.important
        stopsReading: row.modelData.hidden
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
            color: Rules.pickColor(row.modelData.hidden, Design.tertiary, Design.primary)
            text: row.modelData.name
            Behavior on color { ColorAnimation { duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion) } }
        }
        VornTransition {
            shown: row.modelData.hidden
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
            isOn: row.modelData.important
            opacity: Number(row.modelData.shown)
            scale: 0.88 + 0.12 * Number(row.modelData.shown)
            enabled: row.modelData.shown
            Accessible.ignored: row.modelData.hidden
            Behavior on opacity { NumberAnimation { duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion); easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) } }
            Behavior on scale { NumberAnimation { duration: Design.motionDuration("snappy", row.DesignEnvironment.reduceMotion); easing: Design.motionEasing("snappy", row.DesignEnvironment.reduceMotion) } }
            onActivated: row.important(row.modelData.id)
        }
        MarkToggle {
            title: row.texts.dontReadTitle
            onTitle: row.texts.notReadTitle
            systemImage: "eye"
            onSystemImage: "eye.slash"
            meaning: "stopReading"
            isOn: row.modelData.hidden
            onActivated: row.dontRead(row.modelData.id)
        }
    }
}
