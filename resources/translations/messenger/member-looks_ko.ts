<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
    <context>
        <name>QScreenShotPreviewDlg</name>
        <message>
            <source>SEND PICTURE TO EVERYONE IN %1</source>
            <translation>%1 채팅방에 이미지 보내기</translation>
        </message>
    </context>
    <context>
        <name>MacroEditor</name>
        <message>
            <source>Hot key, e.g. Ctrl+1</source>
            <translation>단축키 (예: Ctrl+1)</translation>
        </message>
    </context>
</TS>
