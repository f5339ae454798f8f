<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>ChatRoom</name>
    <message>
        <source>The message could not be sent: the chat room is not open.</source>
        <translation>대화방이 열려 있지 않아 메시지를 보내지 못했습니다.</translation>
    </message>
</context>
<context>
    <name>FriendTree</name>
    <message>
        <source>Cannot block the user who is talking 
currently.</source>
        <translation>지금 대화 중인 친구는
차단할 수 없습니다.</translation>
    </message>
    <message>
        <source>Cannot block</source>
        <translation>차단할 수 없음</translation>
    </message>
    <message>
        <source>Add blocking?</source>
        <translation>이 친구를 차단하시겠습니까?</translation>
    </message>
    <message>
        <source>Friend Blocking confirm</source>
        <translation>친구 차단</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::BlockFriendDialog</name>
    <message>
        <source>UNBLOCKING</source>
        <translation>차단 해제</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>전체 선택</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>MANAGE BLOCKED FRIENDS</source>
        <translation>차단 친구 관리</translation>
    </message>
    <message>
        <source>There is no blocked friend.</source>
        <translation>차단한 친구가 없습니다.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::HomeMinWidget</name>
    <message>
        <source>CHAT</source>
        <translation>채팅</translation>
    </message>
</context>
<context>
    <name>QRenameEdit</name>
    <message>
        <source>FAVORITE</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>FRIENDS</source>
        <translation>친구</translation>
    </message>
    <message>
        <source>You can not use category name</source>
        <translation>그룹 이름으로 쓸 수 없는 이름입니다.</translation>
    </message>
    <message>
        <source>Category name is up to 20 characters.</source>
        <translation>그룹 이름은 20자까지 쓸 수 있습니다.</translation>
    </message>
    <message>
        <source>Max charactor over</source>
        <translation>글자 수 초과</translation>
    </message>
</context>
<context>
    <name>QSearchLineEdit</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
</context>
</TS>
