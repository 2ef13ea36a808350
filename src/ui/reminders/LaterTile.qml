// One tile of the later menu: a ready-made time (or "Pick a time") with its wording, lit when
// hovered or focused, faded while disabled.
import QtQuick
import Vorn.Design
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: tile

    required property LaterMenuModel menu
    property string tileID
    property string title
    property string when
    property string label
    readonly property var metrics: tile.menu.metrics

    ringRadius: tile.metrics.tileRadius
    text: tile.label
    implicitHeight: lines.implicitHeight + 2 * tile.metrics.tilePaddingY
    opacity: tile.menu.tileOpacity(tile.enabled)

    LaterTileFocus {
        item: tile
        menu: tile.menu
        tileID: tile.tileID
    }

    background: Rectangle {
        radius: tile.metrics.tileRadius
        color: tile.menu.tileFill(tile.menu.tileHovering(tile.hovering, tile.enabled), tile.activeFocus)
    }
    contentItem: Item {
        Column {
            id: lines
            x: tile.metrics.tilePaddingX
            y: tile.metrics.tilePaddingY
            width: tile.width - 2 * tile.metrics.tilePaddingX
            spacing: tile.metrics.tileLineSpacing
            Text {
                width: parent.width
                text: tile.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Design.callout.family
                font.pointSize: Design.callout.pointSize
                font.weight: Font.Medium
                color: Design.primary
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                text: tile.when
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Design.caption
                color: Design.secondary
                Accessible.ignored: true
            }
        }
    }
}
