import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Bridge
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The one sentence at the top of the home.
Item {
    id: root

    required property HomeViewModel view

    HomeLook { id: look }

    Text {
        id: line
        objectName: "headline"
GuideMark.target: look.markHeadline
GuideMark.when: true
GuideMark.board: root.view.guideBoard
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.view.headline
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: look.headlineSize * look.headlineShrink
        font: look.headlineFont
        color: Design.primary
        opacity: look.headlineOpacity
        Accessible.role: Accessible.Heading
        Accessible.name: line.text
    }
}
