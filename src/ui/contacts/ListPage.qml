// The list page of the people surface: the hint, the search field, and the sections of people
// and groups (or the page standing in for them).
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: page

    required property ContactsListViewModel list
    property real headerHeight: 0

    signal closeRequested()

    title: page.list.title
    titleIcon: page.list.titleIcon
    offersClose: true
    scrolls: false
    onClose: page.closeRequested()
    titleAccessory: Component {
        DetailsToggle {
            list: page.list
        }
    }
    header: Component {
        Column {
            id: header
            spacing: page.list.headerSpacing
            onHeightChanged: page.headerHeight = header.height
            Component.onCompleted: page.headerHeight = header.height
            Text {
                width: header.width
                text: page.list.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: Design.secondary
            }
            VornTextField {
                id: search
                objectName: "search"
                width: header.width
                label: page.list.searchLabel
                text: page.list.query
                prompt: page.list.searchLabel
                systemImage: page.list.searchSymbol
                font: Design.body
                fieldHeight: page.list.fieldHeight
                focusOnAppear: true
                offersCancel: true
                cancelConsumes: page.list.searchCancelTakes
                onCancelled: page.list.cancelSearch()
            }
            TypedText {
                id: typed
                field: search
                onTextChanged: page.list.query = typed.text
            }
        }
    }

    EmptyState {
        width: parent.width
        height: page.list.stateHeight
        visible: page.list.showsStatePage
        title: page.list.stateTitle
        message: page.list.stateMessage
        systemImage: page.list.stateImage
        zuduvi: page.list.stateMascot
        actionTitle: page.list.stateAction
        offersAction: page.list.offersStateAction
        onAction: page.list.tryAgain()
    }

    ListView {
        id: rows
        objectName: "rows"
        x: -page.list.rowsOutset
        width: parent.width + page.list.rowsSpan
        height: page.height - page.headerHeight - page.list.chromeHeight
        visible: !page.list.showsStatePage
        clip: true
        bottomMargin: page.list.rowsOutset
        boundsBehavior: Flickable.StopAtBounds
        model: page.list.rows
        delegate: Column {
            id: entry
            required property bool isTitle
            required property bool isPerson
            required property bool isGroup
            required property string title
            required property int count
            required property real spaceAbove
            required property string contactID
            required property string handle
            required property string name
            required property string photo
            required property string detail
            required property bool isImportant
            required property bool stopsReading
            required property bool hasStar
            required property string priority
            required property bool busy

            width: rows.width
            Item {
                width: entry.width
                height: entry.spaceAbove
                visible: entry.isTitle
            }
            ListSectionTitle {
                x: page.list.rowsOutset
                width: entry.width - page.list.rowsSpan
                visible: entry.isTitle
                title: entry.title
                count: entry.count
            }
            PersonRow {
                width: entry.width
                visible: !entry.isTitle
                name: entry.name
                photo: entry.photo
                detail: entry.detail
                isImportant: entry.isImportant
                stopsReading: entry.stopsReading
                onOpened: page.list.open(entry.contactID, entry.handle, entry.isGroup)
                PriorityMarks {
                    visible: entry.hasStar
                    enabled: !entry.busy
                    priority: entry.priority
                    name: entry.name
                    onChangeRequested: page.list.tapStar(entry.contactID)
                }
            }
        }
    }
}
