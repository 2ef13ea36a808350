import QtQuick
import QtQuick.Shapes
import Vorn.Design
import Vorn.History
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One row of a transcript: the skipped marker and the day pill before it, then the reaction
// line or the message's bubble (text, deleted, picture, sticker or attachment) in its frame,
// with the sender's name, the reaction pill and the dimming of context messages.
Column {
    id: row

    required property ItemHistoryViewModel history
    required property var model
    readonly property var look: row.history.look
    readonly property real room: row.width - row.look.farGap
    readonly property real contentRoom: row.room - row.model.insetLeft - row.model.insetRight

    // ---- The skipped marker
    Item {
        visible: row.model.showsSkipped
        width: row.width
        height: skipped.implicitHeight + row.look.skippedGap + row.look.skippedGap
        Accessible.role: Accessible.StaticText
        Accessible.name: row.model.skipped
        WiggleRule {
            id: skipped
            anchors.centerIn: parent
            width: row.width
            text: row.model.skipped
            font: Design.systemFont(row.look.lineSize, row.look.medium)
            color: row.look.skippedRule
            Accessible.ignored: true
        }
    }

    // ---- The day pill
    Item {
        visible: row.model.showsDayPill
        width: row.width
        height: dayPill.height + row.look.dayPillGap + row.look.dayPillGap
        Rectangle {
            id: dayPill
            anchors.centerIn: parent
            width: dayText.implicitWidth + row.look.dayPillPadX + row.look.dayPillPadX
            height: dayText.implicitHeight + row.look.dayPillPadY + row.look.dayPillPadY
            radius: dayPill.height
            color: row.look.dayPill
            Text {
                id: dayText
                anchors.centerIn: parent
                text: row.model.dayPill
                textFormat: Text.PlainText
                font: Design.systemFont(row.look.dayPillSize, row.look.medium)
                color: row.look.time
            }
        }
    }

    // ---- A reaction whose message is not in the list
    Item {
        visible: row.model.isReaction
        width: row.width
        height: reactionPill.height + row.look.lineGap + row.look.lineGap
        Rectangle {
            id: reactionPill
            y: row.look.lineGap
            x: Rules.pickNumber(row.model.fromMe, row.width - reactionPill.width, 0)
            width: reactionText.implicitWidth + row.look.linePadX + row.look.linePadX
            height: reactionText.implicitHeight + row.look.linePadY + row.look.linePadY
            radius: reactionPill.height
            color: row.look.dayPill
            Accessible.role: Accessible.StaticText
            Accessible.name: row.model.label
            Text {
                id: reactionText
                anchors.centerIn: parent
                text: row.model.reactionWords
                textFormat: Text.PlainText
                font: Design.systemFont(row.look.lineSize, row.look.regular)
                color: row.look.time
                Accessible.ignored: true
            }
        }
    }

    // ---- A message in its bubble frame
    Item {
        id: message
        visible: row.model.isBubble
        width: row.width
        height: row.model.above + frame.height + row.model.below
        opacity: row.history.contextOpacity(row.model.isContext, hover.hovered)
        Accessible.role: Accessible.StaticText
        Accessible.name: row.model.label
        Accessible.description: row.model.contextHint

        Behavior on opacity { NumberAnimation { duration: row.look.contextMilliseconds; easing.type: Easing.OutQuad } }
        HoverHandler { id: hover; enabled: row.model.isContext }

        Item {
            id: frame
            y: row.model.above
            x: Rules.pickNumber(row.model.fromMe, row.width - frame.width, 0)
            width: column.width + row.model.insetLeft + row.model.insetRight
            height: column.height + row.model.insetTop + row.model.insetBottom

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: Design.clear
                    fillColor: row.model.fill
                    PathSvg {
                        path: row.history.framePath(frame.width, frame.height, row.model.radiusTopLeft,
                                                    row.model.radiusTopRight, row.model.radiusBottomRight,
                                                    row.model.radiusBottomLeft)
                    }
                }
            }

            Column {
                id: column
                x: row.model.insetLeft
                y: row.model.insetTop
                spacing: row.look.columnSpacing
                width: Math.max(sender.visible * sender.implicitWidth, content.width)

                Text {
                    id: sender
                    visible: row.model.showsSender
                    x: Rules.pickNumber(row.model.columnTrailing, column.width - sender.width, 0)
                    text: row.model.sender
                    textFormat: Text.PlainText
                    font: Design.systemFont(row.look.senderSize, row.look.semibold)
                    color: row.model.senderColor
                    Accessible.ignored: true
                }
                Item {
                    id: content
                    x: Rules.pickNumber(row.model.columnTrailing, column.width - content.width, 0)
                    width: Math.max(textBubble.visible * textBubble.width, deleted.visible * deleted.width,
                                    picture.visible * picture.width, sticker.visible * sticker.width,
                                    attachment.visible * attachment.width, voiceNote.visible * voiceNote.width)
                    height: Math.max(textBubble.visible * textBubble.height, deleted.visible * deleted.height,
                                     picture.visible * picture.height, sticker.visible * sticker.height,
                                     attachment.visible * attachment.height, voiceNote.visible * voiceNote.height)

                    TimedText {
                        id: textBubble
                        visible: row.model.showsText
                        look: row.look
                        maxWidth: row.contentRoom
                        words: row.model.text
                        time: row.model.time
                        mentions: row.model.mentions
                        mine: row.model.fromMe
                    }

                    Row {
                        id: deleted
                        visible: row.model.showsDeleted
                        spacing: row.look.deletedSpacing
                        Symbol {
                            anchors.baseline: deletedText.baseline
                            name: row.look.deletedSymbol
                            size: row.look.deletedSymbolSize
                            color: row.look.time
                        }
                        Text {
                            id: deletedText
                            text: row.model.deletedText
                            textFormat: Text.PlainText
                            font: Design.systemFont(row.look.textSize, row.look.regular)
                            color: row.look.time
                        }
                        Text {
                            anchors.baseline: deletedText.baseline
                            leftPadding: row.look.deletedTimeGap
                            text: row.model.time
                            textFormat: Text.PlainText
                            font: Design.systemFont(row.look.timeSize, row.look.regular)
                            color: row.look.time
                        }
                    }

                    Loader {
                        id: picture
                        visible: row.model.showsPicture
                        active: row.model.showsPicture
                        sourceComponent: pictureBubble
                    }

                    Loader {
                        id: sticker
                        visible: row.model.showsSticker
                        active: row.model.showsSticker
                        sourceComponent: stickerBubble
                    }

                    Loader {
                        id: attachment
                        visible: row.model.showsAttachment
                        active: row.model.showsAttachment
                        sourceComponent: attachmentBubble
                    }

                    Loader {
                        id: voiceNote
                        visible: row.model.showsVoice
                        active: row.model.showsVoice
                        sourceComponent: voiceBubble
                    }
                }
            }

            MouseArea {
                id: press
                anchors.fill: parent
                enabled: row.model.hasAction
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: row.history.openAttachment(row.model.id)
            }
            TooltipTip {
                item: frame
                text: row.model.attachmentTooltip
                hovering: press.containsMouse
            }

            Rectangle {
                id: pill
                visible: row.model.showsPill
                x: Rules.pickNumber(row.model.fromMe, frame.width - pill.width, 0) + row.model.pillShiftX
                y: frame.height - pill.height + row.model.pillShiftY
                width: pillText.implicitWidth + row.look.pillPadX + row.look.pillPadX
                height: pillText.implicitHeight + row.look.pillPadY + row.look.pillPadY
                radius: pill.height
                color: row.look.reactionPill
                Accessible.role: Accessible.StaticText
                Accessible.name: row.model.pillLabel
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    text: row.model.pill
                    textFormat: Text.PlainText
                    font: Design.systemFont(row.look.pillSize, row.look.regular)
                    color: row.look.text
                    Accessible.ignored: true
                }
            }
        }
    }

    // ---- The bubbles' contents

    component TimedText: Item {
        id: timed
        property var look
        property real maxWidth
        property string words
        property string time
        property var mentions
        property bool mine
        width: Math.min(mention.implicitWidth, timed.maxWidth)
        height: mention.height
        MentionWords {
            id: mention
            width: timed.width
            text: timed.words
            mentions: timed.mentions
            size: timed.look.textSize
            color: timed.look.text
            chipFill: Rules.pickColor(timed.mine, timed.look.chipFillMine, timed.look.chipFillTheirs)
            chipInk: timed.look.text
            room: timed.look.roomSpace + timed.time
            roomSize: timed.look.timeSize
            Accessible.ignored: true
        }
        Text {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: -timed.look.timeDrop
            text: timed.time
            textFormat: Text.PlainText
            font: Design.systemFont(timed.look.timeSize, timed.look.regular)
            color: timed.look.time
            Accessible.ignored: true
        }
    }

    Component {
        id: pictureBubble
        Column {
            id: shot
            spacing: row.look.pictureSpacing
            width: Math.max(face.width, caption.visible * caption.width)
            Component.onCompleted: row.history.pictureShown(row.model.id, false)
            Component.onDestruction: row.history.pictureHidden(row.model.id)

            Item {
                id: face
                width: row.model.pictureWidth
                height: Math.max(row.model.pictureReady * row.model.pictureHeight,
                                 row.model.picturePlaceholder * row.model.pictureHeight,
                                 notice.visible * notice.height)
                ChatImage {
                    id: image
                    visible: row.model.pictureReady
                    anchors.fill: parent
                    picture: row.model.picture
                    fill: true
                    radius: row.look.pictureRadius
                    Accessible.role: Accessible.Graphic
                    Accessible.name: row.model.label
                    Accessible.description: row.model.pictureHint
                    HoverHandler { id: imageHover }
                    TooltipTip {
                        item: image
                        text: row.model.pictureTooltip
                        hovering: imageHover.hovered
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: row.model.pictureOpens
                        cursorShape: Qt.PointingHandCursor
                        onClicked: row.history.openPicture(row.model.id)
                    }
                }
                Rectangle {
                    visible: row.model.picturePlaceholder
                    anchors.fill: parent
                    radius: row.look.pictureRadius
                    color: row.look.placeholder
                    Accessible.role: Accessible.Graphic
                    Accessible.name: row.model.placeholderLabel
                    Symbol {
                        anchors.centerIn: parent
                        name: row.look.pictureSymbol
                        color: row.look.time
                    }
                }
                Row {
                    id: notice
                    visible: row.model.showsPictureNotice
                    spacing: row.look.noticeSpacing
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.look.pictureSymbol
                        size: row.look.noticeSymbolSize
                        color: row.look.time
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.model.pictureNotice
                        textFormat: Text.PlainText
                        font: Design.systemFont(row.look.noticeSize, row.look.regular)
                        color: row.look.time
                    }
                }
            }
            Item {
                id: caption
                visible: row.model.showsCaption
                width: row.model.captionWidth
                height: Math.max(captionWords.visible * captionWords.height, captionPlain.visible * captionPlain.height)
                MentionWords {
                    id: captionWords
                    visible: row.model.captionHasMentions
                    width: caption.width
                    text: row.model.caption
                    mentions: row.model.mentions
                    size: row.look.textSize
                    color: row.look.text
                    chipFill: Rules.pickColor(row.model.fromMe, row.look.chipFillMine, row.look.chipFillTheirs)
                    chipInk: row.look.text
                    roomSize: row.look.timeSize
                }
                TextEdit {
                    id: captionPlain
                    visible: row.model.captionPlain
                    width: caption.width
                    text: row.model.caption
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font: Design.systemFont(row.look.textSize, row.look.regular)
                    color: row.look.text
                }
            }
            Text {
                width: shot.width
                horizontalAlignment: Text.AlignRight
                text: row.model.time
                textFormat: Text.PlainText
                font: Design.systemFont(row.look.timeSize, row.look.regular)
                color: row.look.time
            }
        }
    }

    Component {
        id: stickerBubble
        Column {
            spacing: row.look.columnSpacing
            Component.onCompleted: row.history.pictureShown(row.model.id, true)
            Component.onDestruction: row.history.pictureHidden(row.model.id)
            ChatImage {
                visible: row.model.stickerReady
                width: row.look.stickerSide
                height: row.look.stickerSide
                picture: row.model.picture
                fill: false
            }
            Rectangle {
                visible: row.model.stickerPlaceholder
                width: row.look.stickerPlaceholderSide
                height: row.look.stickerPlaceholderSide
                radius: row.look.stickerRadius
                color: row.look.placeholder
            }
            Text {
                text: row.model.time
                textFormat: Text.PlainText
                font: Design.systemFont(row.look.timeSize, row.look.regular)
                color: row.look.time
            }
        }
    }

    Component {
        id: attachmentBubble
        Column {
            spacing: row.look.attachmentStackSpacing
            Row {
                spacing: row.look.attachmentSpacing
                Row {
                    spacing: row.look.attachmentRowSpacing
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.look.attachmentIconBox
                        height: row.look.attachmentIconBox
                        radius: row.look.attachmentIconRadius
                        color: row.look.inset
                        Symbol {
                            anchors.centerIn: parent
                            name: row.model.attachmentSymbol
                            size: row.look.attachmentIconSize
                            weight: row.look.regular
                            color: row.look.text
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text {
                            width: Math.min(implicitWidth, row.contentRoom - row.look.attachmentTitleRoom)
                            text: row.model.attachmentTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            font: Design.systemFont(row.look.attachmentTitleSize, row.look.regular)
                            color: row.look.text
                        }
                        Text {
                            visible: row.model.showsAttachmentDetail
                            text: row.model.attachmentDetail
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font: Design.systemFont(row.look.attachmentDetailSize, row.look.regular)
                            color: row.look.time
                        }
                    }
                    Symbol {
                        visible: row.model.hasAction
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: row.look.glyphGap
                        name: row.model.attachmentGlyph
                        size: row.look.glyphSize
                        weight: row.look.regular
                        color: Rules.pickColor(press.containsMouse, row.look.text, row.look.time)
                    }
                }
                Text {
                    visible: !row.model.showsCaption
                    anchors.bottom: parent.bottom
                    text: row.model.time
                    textFormat: Text.PlainText
                    font: Design.systemFont(row.look.timeSize, row.look.regular)
                    color: row.look.time
                }
            }
            TimedText {
                visible: row.model.showsCaption
                look: row.look
                maxWidth: row.contentRoom
                words: row.model.caption
                time: row.model.time
                mentions: row.model.mentions
                mine: row.model.fromMe
            }
        }
    }

    Component {
        id: voiceBubble
        Column {
            spacing: row.look.attachmentStackSpacing
            Row {
                spacing: row.look.voiceRowSpacing
                Item {
                    id: play
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.look.voiceButton
                    height: row.look.voiceButton
                    Accessible.role: Accessible.Button
                    Accessible.name: row.model.voiceButtonLabel
                    Rectangle {
                        anchors.fill: parent
                        radius: play.width
                        color: row.look.inset
                    }
                    Symbol {
                        anchors.centerIn: parent
                        name: row.model.voiceSymbol
                        size: row.look.voiceSymbolSize
                        weight: row.look.regular
                        color: row.look.text
                    }
                    MouseArea {
                        id: playPress
                        anchors.fill: parent
                        enabled: !row.model.voiceLoading
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: row.history.toggleVoice(row.model.id)
                    }
                    TooltipTip {
                        item: play
                        text: row.model.voiceTooltip
                        hovering: playPress.containsMouse
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: row.look.voiceStackSpacing
                    Item {
                        id: track
                        width: row.look.voiceTrackWidth
                        height: row.look.voiceTrackHeight
                        Accessible.role: Accessible.Slider
                        Accessible.name: row.look.voiceTrackLabel
                        Accessible.description: row.model.voicePosition
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: track.width
                            height: row.look.voiceLine
                            radius: row.look.voiceLine
                            color: row.look.voiceTrackBack
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: track.width * row.model.voiceProgress
                            height: row.look.voiceLine
                            radius: row.look.voiceLine
                            color: row.look.voiceTrackPlayed
                        }
                        Rectangle {
                            visible: row.model.voiceActive
                            anchors.verticalCenter: parent.verticalCenter
                            x: row.history.knobOffset(track.width, row.model.voiceProgress)
                            width: row.look.voiceKnob
                            height: row.look.voiceKnob
                            radius: row.look.voiceKnob
                            color: row.look.text
                        }
                        MouseArea {
                            id: seek
                            anchors.fill: parent
                            onPressed: row.history.seekVoice(row.model.id, seek.mouseX, track.width, row.model.voiceActive)
                            onPositionChanged: row.history.seekVoice(row.model.id, seek.mouseX, track.width, row.model.voiceActive)
                        }
                    }
                    Item {
                        width: row.look.voiceTrackWidth
                        height: timeLine.implicitHeight
                        Text {
                            id: timeLine
                            text: row.model.voiceTimeLine
                            textFormat: Text.PlainText
                            font: Design.systemFont(row.look.voiceTimeSize, row.look.regular)
                            color: row.look.time
                        }
                        Text {
                            visible: !row.model.showsCaption
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.model.time
                            textFormat: Text.PlainText
                            font: Design.systemFont(row.look.timeSize, row.look.regular)
                            color: row.look.time
                        }
                    }
                }
            }
            Text {
                visible: row.model.voiceFailed
                text: row.model.voiceFailure
                textFormat: Text.PlainText
                font: Design.systemFont(row.look.voiceTimeSize, row.look.regular)
                color: row.look.time
            }
            TimedText {
                visible: row.model.showsCaption
                look: row.look
                maxWidth: row.contentRoom
                words: row.model.caption
                time: row.model.time
                mentions: row.model.mentions
                mine: row.model.fromMe
            }
        }
    }
}
