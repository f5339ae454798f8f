<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en">
<context>
    <name>CommonMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::LoadingWidget</name>
    <message>
        <source>Trying to online</source>
        <translation>접속 중입니다</translation>
    </message>
    <message>
        <source>Maintenance in Progress.</source>
        <translation>점검 중입니다.</translation>
    </message>
    <message>
        <source>loading.</source>
        <translation>불러오는 중입니다.</translation>
    </message>
</context>
</TS>
