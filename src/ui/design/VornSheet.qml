import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The chrome of a fixed-size sheet: title row (symbol, title, accessory; or a back button),
// the "Close" button, a header, and the content laid out directly or scrolling under a fade.
Item {
    id: sheet

    property string title
    property string titleIcon
    property string accessibilityName
    property string backTitle
    property bool offersBack: false
    property bool offersClose: false
    property bool scrolls: false
    property Component titleAccessory
    property Component header
    default property alias content: body.data
    // The height of the area the content lies in (it scrolls beyond it).
    readonly property alias viewportHeight: scroller.height
    readonly property var parts: Rules.sheet(sheet.title, sheet.accessibilityName, sheet.backTitle, sheet.offersBack,
                                             sheet.offersClose)

    signal back()
    signal close()

    implicitWidth: 420
    implicitHeight: 520
    Accessible.role: Accessible.Dialog
    Accessible.name: sheet.parts.accessibilityLabel

    GlassSurface {
        id: glass
        anchors.fill: parent
        radius: 28
        shadow: true
    }

    Column {
        id: headerBlock
        x: 20
        y: 16
        width: sheet.width - 40
        spacing: 12
        Item {
            width: headerBlock.width
            height: 30
            visible: sheet.parts.titleRow
            // The back button stands 10 pt toward the leading edge, in place of the title.
            VornButton {
                objectName: "sheetBack"
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.parts.showsBack
                x: -10
                title: sheet.backTitle
                systemImage: "chevron.left"
                variant: "quiet"
                tone: "secondary"
                onClicked: sheet.back()
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: Rules.both(sheet.parts.showsTitle, Rules.present(sheet.titleIcon))
                    name: sheet.titleIcon
                    size: 17
                    color: Design.secondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.parts.showsTitle
                    text: sheet.title
                    textFormat: Text.PlainText
                    font: Design.title
                    color: Design.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: sheet.title
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: sheet.parts.showsTitle
                    sourceComponent: sheet.titleAccessory
                }
            }
            VornButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.parts.showsClose
                title: Design.closeTitle
                systemImage: "xmark"
                variant: "icon"
                diameter: 30
                onClicked: sheet.close()
            }
        }
        Loader {
            width: headerBlock.width
            sourceComponent: sheet.header
        }
    }

    Item {
        id: contentBlock
        anchors.top: headerBlock.bottom
        anchors.topMargin: Rules.pickNumber(sheet.scrolls, 2, 8)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        DesignEnvironment.ground: Rules.stacked(glass.drawing.veil, glass.drawing.base)

        Flickable {
            id: scroller
            anchors.fill: parent
            interactive: sheet.scrolls
            contentWidth: width
            contentHeight: Math.max(body.childrenRect.height + Rules.pickNumber(sheet.scrolls, 30, 20), height)
            boundsBehavior: Flickable.StopAtBounds
            layer.enabled: Rules.both(sheet.scrolls, fadeMask.masks)
            layer.effect: OpacityMask {
                maskSource: fadeMask
            }
            T.ScrollBar.vertical: FaintScrollBar { flashes: true }
            Column {
                id: body
                x: 20
                y: Rules.pickNumber(sheet.scrolls, 10, 0)
                width: scroller.width - 40
            }
        }
        RailFade {
            id: fadeMask
            anchors.fill: parent
            visible: Rules.both(fadeMask.covers, sheet.scrolls)
            topFade: 10
            hiddenTop: scroller.contentY - scroller.originY + scroller.topMargin
            hiddenBottom: scroller.originY + scroller.contentHeight + scroller.bottomMargin - scroller.contentY - scroller.height
        }
    }
}
