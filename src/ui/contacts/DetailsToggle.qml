// The switch in the people list's title line that shows or masks numbers and e-mail addresses.
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: toggle

    required property ContactsListViewModel list

    implicitWidth: toggle.list.toggleSize
    implicitHeight: toggle.list.toggleSize
    text: toggle.list.detailsLabel
    ringRadius: toggle.list.toggleSize
    onClicked: toggle.list.toggleDetails()

    SymbolSwap {
        anchors.centerIn: parent
        name: toggle.list.detailsSymbol
        size: toggle.list.toggleSymbolSize
        color: toggle.list.detailsColor(toggle.hovering)
    }
    TooltipTip {
        item: toggle
        text: toggle.list.detailsLabel
        hovering: toggle.hovering
    }
}
