import QtQuick
import Vorn.Design
import Vorn.History
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The pictures an answer cites: one alone at its own shape, several as a grid of equal tiles
// that keep their box while they load, each with its sender and time.
Item {
    id: row

    required property PictureRowViewModel pictures
    readonly property var look: row.pictures.look
    readonly property real cell: (row.width - (row.pictures.columns - 1) * row.look.columnSpacing) / row.pictures.columns

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    Grid {
        id: grid
        columns: row.pictures.columns
        rowSpacing: row.look.rowSpacing
        columnSpacing: row.look.columnSpacing

        Repeater {
            model: row.pictures.tiles
            Column {
                id: tile
                required property var model
                readonly property bool tiled: !row.pictures.single
                readonly property real boxWidth: Rules.pickNumber(tile.tiled, row.cell, tile.model.boxWidth)
                readonly property real boxHeight: Rules.pickNumber(tile.tiled, row.cell / row.look.tileRatio, tile.model.boxHeight)
                spacing: row.look.captionSpacing
                width: tile.boxWidth
                Component.onCompleted: row.pictures.tileShown(tile.model.id)
                Component.onDestruction: row.pictures.tileHidden(tile.model.id)

                Item {
                    width: tile.boxWidth
                    height: tile.boxHeight

                    Rectangle {
                        visible: tile.model.waiting
                        anchors.fill: parent
                        radius: row.look.radius
                        color: row.look.waitingFill
                        Accessible.role: Accessible.Graphic
                        Accessible.name: row.look.waitingLabel
                        Symbol {
                            anchors.centerIn: parent
                            name: tile.model.symbol
                            size: Rules.pickNumber(tile.tiled, row.look.tileIcon, row.look.boxIcon)
                            weight: row.look.regular
                            color: Design.quaternary
                        }
                    }
                    Rectangle {
                        visible: tile.model.showsNote
                        anchors.fill: parent
                        radius: row.look.radius
                        color: row.look.noteFill
                        Text {
                            visible: tile.tiled
                            anchors.fill: parent
                            anchors.margins: row.look.tilePadding
                            text: tile.model.note
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Design.caption
                            color: Design.secondary
                        }
                        Text {
                            visible: !tile.tiled
                            anchors.fill: parent
                            anchors.margins: row.look.boxPadding
                            text: tile.model.note
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Design.callout
                            color: Design.secondary
                        }
                    }
                    ChatImage {
                        id: image
                        visible: tile.model.ready
                        anchors.fill: parent
                        picture: tile.model.picture
                        fill: true
                        radius: row.look.radius
                        Accessible.role: Accessible.Button
                        Accessible.name: tile.model.spoken
                        Accessible.description: row.look.hint
                        HoverHandler { id: hover }
                        TooltipTip {
                            item: image
                            text: row.look.tooltip
                            hovering: hover.hovered
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: tile.model.ready
                            cursorShape: Qt.PointingHandCursor
                            onClicked: row.pictures.open(tile.model.id)
                        }
                    }
                }

                WhenWording {
                    id: when
                    date: tile.model.at
                    style: row.look.moment
                    fixedNow: tile.DesignEnvironment.now
                    minute: tile.DesignEnvironment.minute
                }
                // Tiled: the sender gives way, the separator and the time stay whole.
                Row {
                    visible: tile.tiled
                    width: tile.boxWidth
                    Accessible.role: Accessible.StaticText
                    Accessible.name: tile.model.from + row.look.separator + when.spokenText
                    Text {
                        width: Math.min(implicitWidth, tile.boxWidth - stamp.implicitWidth)
                        text: tile.model.from
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Design.caption
                        color: Design.tertiary
                        Accessible.ignored: true
                    }
                    Text {
                        id: stamp
                        text: row.look.separator + when.text
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font: Design.caption
                        color: Design.tertiary
                        Accessible.ignored: true
                    }
                }
                Text {
                    visible: !tile.tiled
                    width: tile.boxWidth
                    text: tile.model.from + row.look.separator + when.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: row.look.captionLines
                    font: Design.caption
                    color: Design.tertiary
                }
            }
        }
    }
}
