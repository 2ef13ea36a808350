import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Calendar
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

// The home's calendar: the selected day's heading with a way back to today and day steps, over
// the day's agenda with the now line. Left and right step the day while it or a row has focus.
Item {
    id: root

    required property CalendarWidgetViewModel model
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: root.model.headerLabel
    Accessible.description: root.model.widgetHint
    Component.onCompleted: root.model.attachView(root)

    AgendaLook { id: metrics }
    // A new day's agenda comes in with the snappy spring (reduced under reduce motion).
    AgendaRowLook {
        id: dayMotion
        reduceMotion: root.envReduceMotion
    }
    RowFocusGroup {
        id: rowFocus
        order: root.model.rowIds
    }
    // The widget's own stop (Left and Right step the day) shows the kit's ring.
    FocusRing {
        shapeRadius: metrics.radius
    }

    Item {
        id: header
        x: metrics.sidePadding
        width: root.width - x - metrics.sidePadding
        height: Math.max(titleBlock.implicitHeight, previous.height)

        VornPressable {
            id: titleButton
            objectName: "titleButton"
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.rightMargin: metrics.headerSpacing
            height: parent.height
            text: root.model.headerLabel
            hint: root.model.headerHint
            onClicked: root.model.selectToday()

            Column {
                id: titleBlock
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: metrics.titleSpacing
                Text {
                    width: parent.width
                    text: root.model.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Design.bodyEmphasis
                    color: root.model.titleColor
                    Accessible.ignored: true
                    // Text changes cross-fade.
                    Behavior on text {
                        SequentialAnimation {
                            NumberAnimation { property: "opacity"; to: 0; duration: metrics.fadeHalf }
                            PropertyAction {}
                            NumberAnimation { property: "opacity"; to: 1; duration: metrics.fadeHalf }
                        }
                    }
                }
                Text {
                    width: parent.width
                    text: root.model.dateLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Design.caption
                    color: Design.secondary
                    Accessible.ignored: true
                    // Text changes cross-fade.
                    Behavior on text {
                        SequentialAnimation {
                            NumberAnimation { property: "opacity"; to: 0; duration: metrics.fadeHalf }
                            PropertyAction {}
                            NumberAnimation { property: "opacity"; to: 1; duration: metrics.fadeHalf }
                        }
                    }
                }
            }
            TooltipTip {
                item: titleButton
                text: root.model.headerTooltip
                hovering: titleButton.hovering
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: metrics.headerSpacing

            // The way back to today comes and goes with the kit's appear transition.
            VornTransition {
                anchors.verticalCenter: parent.verticalCenter
                shown: root.model.showsTodayButton
                VornPressable {
                    id: todayButton
                    objectName: "todayButton"
                    width: todayText.implicitWidth + metrics.todayPadding + metrics.todayPadding
                    height: previous.height
                    text: root.model.todayTitle
                    hint: root.model.todayHint
                    onClicked: root.model.selectToday()
                    Text {
                        id: todayText
                        anchors.centerIn: parent
                        text: root.model.todayTitle
                        textFormat: Text.PlainText
                        font: Design.captionEmphasis
                        color: Design.coral
                        Accessible.ignored: true
                    }
                    TooltipTip {
                        item: todayButton
                        text: root.model.todayTooltip
                        hovering: todayButton.hovering
                    }
                }
            }
            VornButton {
                id: previous
                title: root.model.previousTitle
                systemImage: metrics.previousSymbol
                variant: metrics.stepVariant
                diameter: metrics.stepDiameter
                onClicked: root.model.previousDay()
            }
            VornButton {
                title: root.model.nextTitle
                systemImage: metrics.nextSymbol
                variant: metrics.stepVariant
                diameter: metrics.stepDiameter
                onClicked: root.model.nextDay()
            }
        }
    }

    Item {
        id: agenda
        x: header.x - metrics.agendaOutset
        y: header.height + metrics.stackSpacing
        width: header.width + metrics.agendaOutset + metrics.agendaOutset
        height: root.height - y

        Skeleton {
            y: metrics.skeletonTop
            width: agenda.width
            visible: root.model.showsSkeleton
            kind: metrics.skeletonKind
            count: root.model.skeletonRows
        }
        // Made only while the day is empty or failed.
        Loader {
            anchors.fill: parent
            active: root.model.showsEmpty
            sourceComponent: EmptyState {
                title: root.model.emptyTitle
                systemImage: metrics.emptySymbol
                actionTitle: root.model.emptyAction
                offersAction: root.model.offersRetry
                onAction: root.model.retry()
            }
        }
        // A new day replaces the whole list: a fresh scroll position, opened at the now line.
        Repeater {
            model: root.model.dayIdentity
            // The list reaches past the agenda by the focus ring's room on either side, so the ring
            // of a focused row is drawn whole.
            delegate: Item {
                id: day
                x: -ringRoom.outset
                width: agenda.width + ringRoom.outset + ringRoom.outset
                height: agenda.height
                ListView {
                    id: list
                    anchors.fill: parent
                    visible: root.model.showsList
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // A day that fits does not scroll, and a click below its rows reaches the glass.
                    interactive: Rules.railOverflows(list.contentHeight, list.height)
                    model: root.model.rows
                    header: Item { height: metrics.listTop }
                    footer: Item { height: metrics.listBottom }
                    // A day that fits draws as it is: the mask would leave every row unchanged.
                    layer.enabled: Rules.both(fade.masks, Rules.railOverflows(list.contentHeight, list.height))
                    layer.effect: OpacityMask { maskSource: fade; cached: Rules.cachesEffects(GraphicsInfo.api) }
                    Component.onCompleted: root.model.listShown(list, rowFocus)
                    NumberAnimation on opacity { from: 0; to: 1; duration: dayMotion.duration; easing: dayMotion.easing }
                    delegate: Item {
                        id: entry
                        required property string rowId
                        required property bool isNowLine
                        required property string time
                        required property string title
                        required property string detail
                        required property bool hasDetail
                        required property color detailColor
                        required property color timeColor
                        required property bool cancelled
                        required property real rowOpacity
                        required property bool joinable
                        required property string joinLabel
                        required property bool hasAccount
                        required property int accountColor
                        required property string label

                        width: list.width
                        height: Rules.pickNumber(entry.isNowLine, metrics.nowHeight, metrics.rowHeight)

                        NowLine {
                            anchors.fill: parent
                            anchors.leftMargin: ringRoom.outset
                            anchors.rightMargin: ringRoom.outset
                            visible: entry.isNowLine
                            time: entry.time
                            label: entry.label
                        }
                        AgendaEventRow {
                            anchors.fill: parent
                            anchors.leftMargin: ringRoom.outset
                            anchors.rightMargin: ringRoom.outset
                            visible: Rules.not_(entry.isNowLine)
                            rowId: entry.rowId
                            focusGroup: rowFocus
                            time: entry.time
                            title: entry.title
                            detail: entry.detail
                            hasDetail: entry.hasDetail
                            detailColor: entry.detailColor
                            timeColor: entry.timeColor
                            cancelled: entry.cancelled
                            rowOpacity: entry.rowOpacity
                            joinable: entry.joinable
                            joinLabel: entry.joinLabel
                            hasAccount: entry.hasAccount
                            accountColor: entry.accountColor
                            label: entry.label
                            onOpened: root.model.open(entry.rowId)
                            onJoinRequested: root.model.join(entry.rowId, root)
                            onActiveFocusChanged: root.model.rowFocusChanged(entry.rowId, activeFocus)
                        }
                    }
                }
                // Each end fades only over rows scrolled out past it: a day at its top draws its
                // first row, focus ring and all, whole.
                RailFade {
                    id: fade
                    anchors.fill: list
                    visible: fade.covers
                    topFade: metrics.fadeTop
                    bottomFade: metrics.fadeBottom
                    hiddenTop: list.contentY - list.originY
                    hiddenBottom: list.originY + list.contentHeight - list.contentY - list.height
                }
            }
        }
        FocusRingLook {
            id: ringRoom
        }
    }
}
