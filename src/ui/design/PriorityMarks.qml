import Vorn.Design

// A person's priority as one star: a click asks for important, or for normal when important.
ImportantStar {
    id: root

    property alias priority: look.priority
    readonly property alias requestedPriority: look.wanted
    signal changeRequested()

    PriorityLook {
        id: look
        name: root.name
        onRequested: root.changeRequested()
    }

    isOn: look.important
    size: look.starSize
    onActivated: look.request(look.starToggle)
}
