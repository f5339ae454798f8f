<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
    <context>
        <name>HV::MessengerUI::HomeMinWidget</name>
        <message>
            <source>Friends</source>
            <translation>친구</translation>
        </message>
        <message>
            <source>wants to be your friend.</source>
            <translation>친구 요청을 보냈습니다.</translation>
        </message>
        <message>
            <source>is now your friend.</source>
            <translation>친구가 되었습니다.</translation>
        </message>
    </context>
    <context>
        <name>ChatTitle</name>
        <message>
            <source> (1 person)</source>
            <translation> (1명)</translation>
        </message>
        <message>
            <source> (%1 people)</source>
            <translation> (%1명)</translation>
        </message>
    </context>
    <context>
        <name>ChatRoom</name>
        <message>
            <source>%1 invited you to this chat.</source>
            <translation>%1 님이 이 채팅에 초대했습니다.</translation>
        </message>
    </context>
    <context>
        <name>QScreenShotPreviewDlg</name>
        <message>
            <source>SEND PICTURE TO %1</source>
            <translation>%1 님에게 이미지 보내기</translation>
        </message>
    </context>
    <context>
        <name>ChatDialog</name>
        <message>
            <source>The picture could not be sent.</source>
            <translation>이미지를 보내지 못했습니다.</translation>
        </message>
    </context>
    <context>
        <name>InputBoxMenu</name>
        <message>
            <source>Copy</source>
            <translation>복사</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>붙여넣기</translation>
        </message>
        <message>
            <source>Short messages</source>
            <translation>상용구</translation>
        </message>
        <message>
            <source>Edit short messages...</source>
            <translation>상용구 편집...</translation>
        </message>
    </context>
    <context>
        <name>MacroInfo</name>
        <message>
            <source>Type the message first.</source>
            <translation>먼저 메시지를 입력하세요.</translation>
        </message>
        <message>
            <source>Press the hot key for the message.</source>
            <translation>메시지에 쓸 단축키를 누르세요.</translation>
        </message>
        <message>
            <source>That hot key is in use.</source>
            <translation>이미 쓰고 있는 단축키입니다.</translation>
        </message>
        <message>
            <source>At most %1 messages.</source>
            <translation>최대 %1개까지 저장할 수 있습니다.</translation>
        </message>
    </context>
    <context>
        <name>MacroEditor</name>
        <message>
            <source>SHORT MESSAGES</source>
            <translation>상용구</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>메시지</translation>
        </message>
        <message>
            <source>ADD</source>
            <translation>추가</translation>
        </message>
        <message>
            <source>REMOVE</source>
            <translation>삭제</translation>
        </message>
        <message>
            <source>SAVE</source>
            <translation>저장</translation>
        </message>
        <message>
            <source>CANCEL</source>
            <translation>취소</translation>
        </message>
    </context>
    <context>
        <name>HV::MessengerUI::BlockFriendDialog</name>
        <message>
            <source>BLOCK FRIENDS</source>
            <translation>차단한 친구</translation>
        </message>
    </context>
</TS>
