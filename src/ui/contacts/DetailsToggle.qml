// The switch in the people list's title line that shows or masks numbers and e-mail addresses.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: toggle

    required property ContactsListViewModel list
    readonly property bool hovering: hover.hovered

    implicitWidth: toggle.list.toggleSize
    implicitHeight: toggle.list.toggleSize
    activeFocusOnTab: false
    Accessible.role: Accessible.Button
    Accessible.name: toggle.list.detailsLabel
    Accessible.onPressAction: toggle.list.toggleDetails()

    SymbolSwap {
        anchors.centerIn: parent
        name: toggle.list.detailsSymbol
        size: toggle.list.toggleSymbolSize
        color: toggle.list.detailsColor(toggle.hovering)
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: toggle.list.toggleDetails()
    }
    TooltipTip {
        item: toggle
        text: toggle.list.detailsLabel
        hovering: toggle.hovering
    }
}
