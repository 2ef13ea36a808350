import QtQuick
import Vorn.Design
import Vorn.WhatsNew
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// One note: its mark (brand marks side by side, or a violet symbol), its title and its detail,
// read together.
Row {
    id: row

    required property var modelData
    required property WhatsNewLook look

    spacing: row.look.rowSpacing
    Accessible.role: Accessible.StaticText
    Accessible.name: row.modelData.label

    Item {
        width: row.look.markWidth
        height: row.look.markHeight
        Accessible.ignored: true
        Row {
            objectName: "logos"
            anchors.centerIn: parent
            visible: row.modelData.isLogos
            spacing: row.look.logoSpacing
            Repeater {
                model: row.modelData.logos
                delegate: BrandMark {
                    required property string modelData
                    name: modelData
                    size: row.look.logoSize
                }
            }
        }
        Text {
            anchors.centerIn: parent
            visible: Rules.not_(row.modelData.isLogos)
            text: Design.symbol(row.modelData.symbol)
            textFormat: Text.PlainText
            font: row.look.symbolFont
            color: row.look.violet
        }
    }
    Column {
        width: row.width - row.look.markWidth - row.look.rowSpacing
        spacing: row.look.textSpacing
        Text {
            width: parent.width
            text: row.modelData.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: row.look.noteTitleFont
            color: row.look.primary
        }
        Text {
            objectName: "noteDetail"
            width: parent.width
            text: row.modelData.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: row.look.detailLine
            font: row.look.noteDetailFont
            color: row.look.secondary
        }
    }
}
