<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>ChatManager</name>
    <message>
        <source>admin</source>
        <translation>관리자</translation>
    </message>
    <message>
        <source>%1 invites you
to a group chat. Join it?</source>
        <translation>%1 님이 그룹 채팅에
초대했습니다. 참여하시겠습니까?</translation>
    </message>
    <message>
        <source>Group chat invitation</source>
        <translation>그룹 채팅 초대</translation>
    </message>
</context>
<context>
    <name>ChatRoom</name>
    <message>
        <source>%1 left.</source>
        <translation>%1 님이 나갔습니다.</translation>
    </message>
    <message>
        <source>%1 entered.</source>
        <translation>%1 님이 들어왔습니다.</translation>
    </message>
    <message>
        <source>%1 are offline.
 Reconnection, chatting again the proceeding.</source>
        <translation>%1 님이 오프라인입니다.
 다시 접속하면 대화를 이어갈 수 있습니다.</translation>
    </message>
</context>
</TS>
