// One source of an answer: the face, the name with the newest cited time, and the cited lines.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Row {
    id: row

    required property var source
    required property var look

    spacing: row.look.sourceGap

    Accessible.role: Accessible.StaticText
    Accessible.name: row.source.name

    Avatar {
        name: row.source.name
        photo: row.source.photo
        size: row.look.sourceAvatar
    }
    Column {
        width: row.width - row.look.sourceAvatar - row.look.sourceGap
        spacing: row.look.memorySpacing
        Item {
            width: parent.width
            height: name.implicitHeight
            Text {
                id: name
                text: row.source.name
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Design.captionEmphasis
                color: Design.secondary
            }
            WhenText {
                anchors.right: parent.right
                anchors.baseline: name.baseline
                visible: row.source.hasTime
                date: row.source.time
                style: row.look.momentStyle
                ink: Design.tertiary
            }
        }
        Repeater {
            model: row.source.lines
            // At most three lines, the last cut with an ellipsis; still selectable.
            TextEdit {
                required property string modelData
                objectName: "citedLine"
                width: parent.width
                text: Rules.elidedLines(modelData, Design.callout, width, row.look.citeLines)
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Design.callout
                color: Design.primary
                opacity: row.look.citeOpacity
            }
        }
    }
}
