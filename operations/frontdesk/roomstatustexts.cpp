/*
 * Reads the captions, messages, grid headers and guide lines for room status setting; the room
 * column titles come from the ROOMSDEFINATION section and the rest from RECEIPTION.
 */
#include "operations/frontdesk/roomstatustexts.h"

#include "core/texts.h"

RoomStatusTexts ReadRoomStatusTexts()
{
    const InterfaceTexts t = InterfaceTexts::section("RECEIPTION");
    const InterfaceTexts rooms = InterfaceTexts::section("ROOMSDEFINATION");
    RoomStatusTexts r;
    r.msgModiRoomStatus = t("msgModiRoomStatus", "Are you sure to modify the Room Status?");
    r.msgSelectRoom = t("msgSelectRoom", "Please Select Room(s)");
    r.InputOOInfo = t("InputOOInfo", "Please enter the maintenance information");
    r.RoomNo = rooms("RoomNo", "Room No.");
    // The first header is empty for the mark column, and the room number header reuses RoomNo, the
    // same text that the question quotes.
    r.headers = {QString(), rooms("FlrNo", "Floor No."), r.RoomNo, rooms("Type", "Type"), rooms("Status", "Status"),
                 rooms("LockNo", "Lock No.")};
    r.GuideTitle = t("GuideTitle", "Guide");
    r.CloseModiRoomStatus = t("CloseModiRoomStatus", "Close");
    r.CloseModiRoomStatus_Hint = t("CloseModiRoomStatus_Hint", "Return to Receiption Bulletin");
    const QString indent = QStringLiteral("   ");
    // The second and third lines are indented by three blanks, and the third puts a literal "?"
    // before its text, the same mark as kRowMarked.
    r.guide = {
        t("Memo1", "Step 1: Select the guestroom that you want to set the status."),
        indent + t("Memo2", " Do the one of the following method 1.Double click the guestroom 2.Use the Up/Down "
                            "button to the guestroom, and then Enter 3.Press Shift + Up/Down button"),
        indent + QStringLiteral(" \"?\"") + t("Memo3", " means the selected guestrooms."),
        t("Memo4", "Step 2: Choose the room status at the right-hand side, -> means Successful"),
    };
    return r;
}
