// A person's priority as three tabs with a line explaining the chosen one. A tab other than the
// current priority asks for the change; the tabs keep showing the caller's priority.
import QtQuick
import Vorn.Design

Column {
    id: root

    property alias priority: look.priority
    property alias name: look.name
    property bool busy: false
    readonly property alias requestedPriority: look.wanted
    signal changeRequested()

    PriorityLook {
        id: look
        onRequested: root.changeRequested()
    }

    spacing: look.spacing
    Accessible.role: Accessible.Grouping
    Accessible.name: look.label

    SegmentedTabs {
        id: tabs
        width: root.width
        enabled: !root.busy
        options: look.options
        selection: look.priority
        spokenName: look.label
        spokenRole: Accessible.RadioButton
        spokenListRole: Accessible.Grouping
        onPicked: look.request(tabs.pickedValue)
    }
    Text {
        width: root.width
        text: look.explanation
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: look.font
        color: look.color
    }
}
