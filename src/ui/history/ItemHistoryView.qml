import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.History
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A loop's WhatsApp conversation: the read's status, else a header and the transcript, newest
// message in view, capped in height, its first and last lines fading at the edges.
Item {
    id: view

    required property ItemHistoryViewModel history
    readonly property var look: view.history.look
    readonly property bool onScreen: view.DesignEnvironment.onScreen

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    onOnScreenChanged: view.history.setOnScreen(view.onScreen)

    Column {
        id: column
        width: view.width

        StatusLine {
            visible: view.history.showsReading
            x: view.look.statusPadding
            topPadding: view.look.statusPadding
            bottomPadding: view.look.statusPadding
            text: view.history.readingText
            mood: view.look.thinking
        }

        Row {
            visible: view.history.showsFailure
            x: view.look.statusPadding
            topPadding: view.look.statusPadding
            bottomPadding: view.look.statusPadding
            spacing: view.look.failureSpacing
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: view.history.failedText
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.tertiary
            }
            VornButton {
                anchors.verticalCenter: parent.verticalCenter
                title: view.history.tryAgainTitle
                variant: view.look.quiet
                tone: view.look.primaryTone
                onClicked: view.history.tryAgain()
            }
        }

        Text {
            visible: view.history.showsEmpty
            x: view.look.statusPadding
            topPadding: view.look.statusPadding
            bottomPadding: view.look.statusPadding
            width: view.width - view.look.statusPadding - view.look.statusPadding
            wrapMode: Text.Wrap
            text: view.history.emptyText
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.tertiary
        }

        Row {
            id: header
            visible: view.history.showsHeader
            x: view.look.side
            topPadding: view.look.headerTop
            bottomPadding: view.look.headerBottom
            spacing: view.look.headerSpacing
            Accessible.role: Accessible.StaticText
            Accessible.name: view.history.headerLabel

            Avatar {
                visible: !view.history.headerIsGroup
                anchors.verticalCenter: parent.verticalCenter
                name: view.history.headerName
                photo: view.history.headerPhoto
                size: view.look.headerAvatar
                Accessible.ignored: true
            }
            GroupMark {
                visible: view.history.headerIsGroup
                anchors.verticalCenter: parent.verticalCenter
                group: view.history.headerName
                photo: view.history.headerPhoto
                size: view.look.headerAvatar
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, view.width - view.look.headerNameRoom)
                text: view.history.headerName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Design.captionEmphasis
                color: Design.secondary
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: view.history.headerKind
                textFormat: Text.PlainText
                maximumLineCount: 1
                font: Design.caption
                color: Design.tertiary
                Accessible.ignored: true
            }
        }

        Item {
            id: transcript
            visible: view.history.showsTranscript
            width: view.width
            height: Math.min(list.contentHeight + list.topMargin + list.bottomMargin, view.look.maxHeight)

            ListView {
                id: list
                anchors.fill: parent
                clip: true
                model: view.history.rows
                topMargin: view.look.top
                bottomMargin: view.StageRoom.bottomPadding
                spacing: view.look.rowSpacing
                boundsBehavior: Flickable.StopAtBounds
                // No rows made ahead in the window's idle time: a card closed while they were on
                // their way would leave them being made for a view already gone.
                cacheBuffer: 0
                layer.enabled: fade.masks
                layer.effect: OpacityMask { maskSource: fade }
                T.ScrollBar.vertical: FaintScrollBar {}
                delegate: HistoryRow {
                    history: view.history
                    x: view.look.side
                    width: list.width - view.look.side - view.look.side
                }
                onCountChanged: list.positionViewAtEnd()
                Component.onCompleted: list.positionViewAtEnd()
            }

            RailFade {
                id: fade
                anchors.fill: parent
                visible: fade.covers
                topFade: view.look.fadeTop
                bottomFade: view.look.fadeBottom
            }
        }
    }
}
