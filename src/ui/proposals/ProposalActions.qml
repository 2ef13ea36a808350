// The evidence toggle at the leading edge and at most one primary button at the trailing edge.
import QtQuick
import Vorn.Design
import Vorn.Proposals

Item {
    id: row

    required property ProposalsViewModel proposals
    required property string proposalId
    required property var actions

    implicitHeight: Math.max(toggle.implicitHeight, primary.implicitHeight)

    VornButton {
        id: toggle
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        title: row.actions.evidenceTitle
        variant: "quiet"
        tone: "secondary"
        onClicked: row.proposals.toggleEvidence(row.proposalId)
    }
    VornButton {
        id: primary
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: row.actions.hasPrimary
        enabled: Rules.not_(row.actions.disabled)
        title: row.actions.title
        systemImage: row.actions.symbol
        variant: row.actions.variant
        meaning: "vorn"
        tone: "primary"
        onClicked: row.proposals.perform(row.actions.operation, row.proposalId)
    }
}
