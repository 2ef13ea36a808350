import QtQuick
import Vorn.Design
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The column's header: the three tabs with their counts, done today, and the today toggle.
Item {
    id: root

    required property LoopsColumnViewModel column

    implicitHeight: Math.max(tabs.implicitHeight, today.implicitHeight)

    Row {
        x: root.column.look.headerInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.column.look.headerSpacing
        SegmentedTabs {
            id: tabs
            anchors.verticalCenter: parent.verticalCenter
            width: root.column.look.tabsWidth
            options: root.column.tabs
            selection: root.column.tab
            spokenName: root.column.tabsName
            onPicked: root.column.chooseTab(tabs.pickedValue)
        }
        DoneTodayButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.column.showsDoneButton
            column: root.column
        }
    }
    QuietPill {
        id: today
        anchors.right: parent.right
        anchors.rightMargin: root.column.look.headerInset
        anchors.verticalCenter: parent.verticalCenter
        title: root.column.todayTitle
        symbol: root.column.look.calendarName
        lit: root.column.showsToday
        // A toggle: a check box, checked while today's calendar shows.
        spokenRole: Accessible.CheckBox
        spokenChecked: root.column.showsToday
        onActivated: root.column.toggleToday()
        HoverHandler { id: todayHover }
        TooltipTip {
            item: today
            text: root.column.todayTooltip
            hovering: todayHover.hovered
        }
    }
}
