// A test page of proposal cards in three columns, drawn on an X server.
import QtQuick
import Vorn.Design
import Vorn.Proposals

Window {
    id: page

    required property ProposalCardList first
    required property ProposalCardList second
    required property ProposalCardList third

    width: 1500
    height: 1150
    visible: true
    color: Design.solidSurface

    Row {
        x: 24
        y: 24
        spacing: 24
        ProposalCards {
            width: 460
            list: page.first
        }
        ProposalCards {
            width: 460
            list: page.second
        }
        ProposalCards {
            width: 460
            list: page.third
        }
    }
}
