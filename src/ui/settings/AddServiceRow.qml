// One service on the add-account dialog's choose page.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: row

    property string mark
    property string title
    property string line
    readonly property bool lit: row.lifted

    signal activated()

    opacity: Rules.pickNumber(row.enabled, 1, look.halfOpacity)
    implicitHeight: look.serviceRowHeight
    text: row.title
    hint: row.line
    ringRadius: look.serviceRowRadius
    onClicked: row.activated()

    SettingsLook {
        id: look
    }

    background: Rectangle {
        radius: look.serviceRowRadius
        color: Rules.pickColor(row.lit, Design.hoverFill, Design.clear)
    }
    contentItem: Item {
        id: content
        // The texts end 8 points before the chevron (or before the row's trailing 10 without one).
        readonly property real textsWidth: Math.max(0, content.width - look.headerSpacing - look.closeDiameter
                                                       - look.serviceRowGap - look.serviceTextsGap
                                                       - Rules.pickNumber(chevron.visible,
                                                                          chevron.width + look.serviceChevronInset,
                                                                          look.ruleInset))
        Row {
            x: look.headerSpacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.serviceRowGap
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: look.closeDiameter
                height: look.brandRowSize
                BrandMark {
                    anchors.centerIn: parent
                    name: row.mark
                    size: look.brandRowSize
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: look.tinySpacing
                Text {
                    text: row.title
                    textFormat: Text.PlainText
                    font: Design.bodyEmphasis
                    color: Design.primary
                }
                Text {
                    objectName: "serviceLine"
                    width: Math.min(implicitWidth, content.textsWidth)
                    text: row.line
                    textFormat: Text.PlainText
                    font: Design.caption
                    color: Design.secondary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
        Symbol {
            id: chevron
            objectName: "serviceChevron"
            anchors.right: parent.right
            anchors.rightMargin: look.serviceChevronInset
            anchors.verticalCenter: parent.verticalCenter
            visible: row.enabled
            name: "chevron.right"
            size: look.serviceChevron
            weight: look.semibold
            color: Rules.pickColor(row.lit, Design.secondary, Design.tertiary)
        }
    }
}
