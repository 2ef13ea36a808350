// One loop's row in a list sheet: the kit's row with the loop's words, face, tag, time and
// hover actions; d and l go to the sheet.
import Vorn.Design
import Vorn.Items

ListRow {
    id: row

    required property ItemsListSheetViewModel sheet
    required property string loopID

    rowId: row.loopID
    onOpened: row.sheet.open(row.loopID)
    onActionTriggered: (index) => row.sheet.act(row.loopID, index)

    ItemRowKeys {
        item: row
        sheet: row.sheet
        loopID: row.loopID
    }
}
