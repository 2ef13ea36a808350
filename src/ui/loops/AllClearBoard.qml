import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Nothing needs the user: the tiles of the rest of the day over the "All clear" mark, or over
// the list of the open tile's loops.
Item {
    id: root

    required property LoopsColumnViewModel column

    Column {
        anchors.fill: parent
        spacing: root.column.look.boardSpacing

        Row {
            id: tiles
            width: parent.width
            spacing: root.column.look.tileSpacing
            Repeater {
                id: tileRepeater
                model: root.column.tiles
                VornPressable {
                    id: tile
                    required property var modelData
                    width: (tiles.width - (tileRepeater.count - 1) * tiles.spacing) / tileRepeater.count
                    height: tileWords.implicitHeight + root.column.look.tileInsetY + root.column.look.tileInsetY
                    text: tile.modelData.spoken
                    ringRadius: root.column.look.tileRadius
                    Accessible.selected: tile.modelData.open
                    onClicked: root.column.pressTile(tile.modelData.kind)

                    Rectangle {
                        anchors.fill: parent
                        radius: root.column.look.tileRadius
                        color: tile.modelData.fill
                    }
                    Column {
                        id: tileWords
                        x: root.column.look.tileInsetX
                        y: root.column.look.tileInsetY
                        width: parent.width - root.column.look.tileInsetX - root.column.look.tileInsetX
                        spacing: root.column.look.tileInner
                        Item {
                            width: parent.width
                            height: Math.max(count.implicitHeight, label.implicitHeight)
                            Row {
                                Text {
                                    id: count
                                    text: tile.modelData.count
                                    visible: tile.modelData.hasCount
                                    textFormat: Text.PlainText
                                    font: root.column.look.countFont
                                    color: root.column.look.primary
                                }
                                Item {
                                    visible: tile.modelData.hasCount
                                    width: root.column.look.countGap
                                    height: 1
                                }
                                Text {
                                    id: label
                                    anchors.baseline: count.baseline
                                    text: tile.modelData.label
                                    textFormat: Text.PlainText
                                    font: tile.modelData.labelFont
                                    color: tile.modelData.labelColor
                                }
                            }
                            Symbol {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                name: tile.modelData.chevron
                                size: root.column.look.chevronSize
                                weight: root.column.look.semiboldName
                                color: root.column.look.tertiary
                            }
                        }
                        Item {
                            width: parent.width
                            height: root.column.look.footerHeight
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                visible: tile.modelData.showsFooter
                                text: tile.modelData.footer
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: root.column.look.captionFont
                                color: root.column.look.tertiary
                            }
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: tile.modelData.showsFaces
                                spacing: root.column.look.faceOverlap
                                Repeater {
                                    model: root.column.doneFaces
                                    Rectangle {
                                        id: ring
                                        required property var modelData
                                        width: root.column.look.faceSize + root.column.look.faceRing + root.column.look.faceRing
                                        height: width
                                        radius: root.column.look.ringRadius
                                        color: root.column.look.ring
                                        Avatar {
                                            anchors.centerIn: parent
                                            name: ring.modelData.name
                                            photo: ring.modelData.photo
                                            size: root.column.look.faceSize
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: parent.height - tiles.height - parent.spacing

            RailSurface {
                anchors.fill: parent
                visible: root.column.boardShowsList
                fill: root.column.look.boardSurface
            }
            ListView {
                id: boardList
                anchors.fill: parent
                anchors.leftMargin: root.column.look.asideInset
                anchors.rightMargin: root.column.look.asideInset
                topMargin: root.column.look.tileInner
                bottomMargin: root.column.look.listBottom
                visible: root.column.boardShowsList
                layer.enabled: boardFade.masks
                layer.effect: OpacityMask { maskSource: boardFade } // qmllint disable unqualified
                spacing: root.column.look.stackSpacing
                model: root.column.boardCards
                delegate: LoopCard {
                    width: ListView.view.width
                }
            }
            RailFade {
                id: boardFade
                anchors.fill: boardList
                visible: Rules.both(boardFade.covers, boardList.visible)
                surface: root.column.look.boardSurface
                topFade: root.column.look.fadeTop
                bottomFade: root.column.look.fadeBottom
                hiddenTop: boardList.contentY - boardList.originY + boardList.topMargin
                hiddenBottom: boardList.originY + boardList.contentHeight + boardList.bottomMargin - boardList.contentY - boardList.height
            }
            Column {
                width: parent.width
                topPadding: root.column.look.markInset
                visible: root.column.boardShowsMark
                spacing: root.column.look.stackSpacing
                Accessible.role: Accessible.StaticText
                Accessible.name: root.column.markText
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.column.look.markSize
                    height: width
                    radius: root.column.look.markRadius
                    color: root.column.look.markFill
                    Symbol {
                        anchors.centerIn: parent
                        name: root.column.look.checkmarkName
                        size: root.column.look.markSymbol
                        weight: root.column.look.semiboldName
                        color: root.column.look.green
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.column.markText
                    textFormat: Text.PlainText
                    font: root.column.look.markFont
                    color: root.column.look.primary
                }
            }
        }
    }
}
