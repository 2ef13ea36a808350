// The sheet of one home list: its title and count, the sections with their headings, one row
// per loop, and the skeleton or empty state while nothing can be listed.
import QtQuick
import Vorn.Design
import Vorn.Items
// The Qt 6.4 linter does not resolve the sheet's id inside the delegate it hands to the kit.
// qmllint disable unqualified

ListSheet {
    id: root

    required property ItemsListSheetViewModel sheet

    readonly property var envNow: DesignEnvironment.now
    readonly property var envMinute: DesignEnvironment.minute

    title: root.sheet.title
    count: root.sheet.count
    offersClose: true
    onClose: root.sheet.close()
    model: root.sheet.rows

    // The keyboard's row is scrolled into view before it takes the focus.
    readonly property int keyboardIndex: root.sheet.focusIndex
    onKeyboardIndexChanged: root.view.positionViewAtIndex(root.keyboardIndex, ListView.Contain)
    onEnvNowChanged: root.sheet.fixedNow = root.envNow
    onEnvMinuteChanged: root.sheet.minute = root.envMinute
    Component.onCompleted: root.sheet.setTime(root.envNow, root.envMinute)

    RowFocusGroup {
        id: rowFocus
        order: root.sheet.order
        focused: root.sheet.focusedRow
        reveals: true
        onRevealRequested: (id) => root.view.positionViewAtIndex(root.sheet.indexOf(id), ListView.Contain)
        onFocusedChanged: root.sheet.setFocusedRow(rowFocus.focused)
    }

    delegate: Column {
        id: entry

        required property bool isHeading
        required property bool isRow
        required property bool isEmpty
        required property string headingTitle
        required property int headingCount
        required property string loopID
        required property string title
        required property var subtitle
        required property var tagName
        required property int tagTint
        required property var when
        required property string whenStyle
        required property string whenMeaning
        required property string icon
        required property string iconMeaning
        required property var avatarName
        required property string avatarPhoto
        required property var actions
        required property bool dimmed
        required property bool emphasized

        width: root.width - root.sheet.rowInset

        ListSectionTitle {
            width: entry.width
            visible: entry.isHeading
            title: entry.headingTitle
            count: entry.headingCount
        }
        ItemListRow {
            width: entry.width
            visible: entry.isRow
            sheet: root.sheet
            loopID: entry.loopID
            focusGroup: rowFocus
            title: entry.title
            subtitle: entry.subtitle
            tagName: entry.tagName
            tagTint: entry.tagTint
            when: entry.when
            whenStyle: entry.whenStyle
            whenMeaning: entry.whenMeaning
            icon: entry.icon
            iconMeaning: entry.iconMeaning
            avatarName: entry.avatarName
            avatarPhoto: entry.avatarPhoto
            actions: entry.actions
            dimmed: entry.dimmed
            emphasized: entry.emphasized
        }
        Item {
            width: entry.width
            height: root.sheet.emptyHeight
            visible: entry.isEmpty
            Skeleton {
                anchors.fill: parent
                anchors.topMargin: root.sheet.skeletonTop
                visible: root.sheet.showsSkeleton
                kind: "rows"
                count: root.sheet.skeletonRows
            }
            EmptyState {
                anchors.centerIn: parent
                width: parent.width
                visible: root.sheet.showsEmptyState
                title: root.sheet.emptyTitle
                message: root.sheet.emptyMessage
                zuduvi: root.sheet.emptyMood
                actionTitle: root.sheet.emptyAction
                offersAction: root.sheet.offersEmptyAction
                onAction: root.sheet.retry()
            }
        }
    }
}
