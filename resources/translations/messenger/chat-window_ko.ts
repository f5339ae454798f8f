<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>ChatDialog</name>
    <message>
        <source>SEND</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>The message could not be sent: the chat room is not open.</source>
        <translation>대화방이 열려 있지 않아 메시지를 보내지 못했습니다.</translation>
    </message>
    <message>
        <source>%1 now offline.
 Leave a message, %2 log in, will be available.</source>
        <translation>%1 님은 지금 오프라인입니다.
 메시지를 남기면 %2 님이 로그인할 때 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>%1 invited to %2</source>
        <translation>%1 님이 %2 님을 초대했습니다.</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>항상 위에 표시</translation>
    </message>
    <message>
        <source>Chat invitation</source>
        <translation>대화 초대</translation>
    </message>
    <message>
        <source>If Chatting room is closed,
 current voice chat will be closed as well.
</source>
        <translation>대화방을 닫으면
 진행 중인 음성 채팅도 함께 종료됩니다.
</translation>
    </message>
    <message>
        <source>End chatting</source>
        <translation>대화 종료</translation>
    </message>
    <message>
        <source>Transport exceeded the available capacity.</source>
        <translation>전송할 수 있는 용량을 초과했습니다.</translation>
    </message>
    <message>
        <source>Exceeded available</source>
        <translation>용량 초과</translation>
    </message>
    <message>
        <source>Invaid image format.</source>
        <translation>지원하지 않는 이미지 형식입니다.</translation>
    </message>
    <message>
        <source>File transfer failed</source>
        <translation>파일 전송 실패</translation>
    </message>
    <message>
        <source>Exceed resolution.</source>
        <translation>해상도가 너무 큽니다.</translation>
    </message>
    <message>
        <source>Exceed resolution</source>
        <translation>해상도 초과</translation>
    </message>
    <message>
        <source>Crop image is too small, retry.</source>
        <translation>캡처 영역이 너무 작습니다. 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>invit chat</source>
        <translation>대화 초대</translation>
    </message>
    <message>
        <source>open</source>
        <translation>열기</translation>
    </message>
</context>
<context>
    <name>ChatParticipantTree</name>
    <message>
        <source>No NickName</source>
        <translation>닉네임 없음</translation>
    </message>
    <message>
        <source>Send Message</source>
        <translation>메시지 보내기</translation>
    </message>
    <message>
        <source>View Timeline</source>
        <translation>타임라인 보기</translation>
    </message>
    <message>
        <source>Add Friend</source>
        <translation>친구 추가</translation>
    </message>
</context>
</TS>
