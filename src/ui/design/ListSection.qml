import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A titled group of rows that can be hidden as a whole.
Column {
    id: section

    property string title
    property int count: 0
    property bool isVisible: true
    default property alias content: rows.data

    visible: section.isVisible

    ListSectionTitle {
        title: section.title
        count: section.count
    }
    Column {
        id: rows
        width: section.width
    }
}
