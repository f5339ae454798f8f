<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AutoUpdateDialog</name>
    <message>
        <source>Client Update...</source>
        <translation>클라이언트 업데이트 중...</translation>
    </message>
</context>
<context>
    <name>DialogStyle</name>
    <message>
        <source>Arial</source>
        <translation>Noto Sans CJK KR</translation>
    </message>
</context>
<context>
    <name>hvzu_auto</name>
    <message>
        <source>Network Error</source>
        <translation>네트워크 오류</translation>
    </message>
    <message>
        <source>Failed to connect. Check the network connection.</source>
        <translation>연결하지 못했습니다. 네트워크 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>QUARN</source>
        <translation>QUARN</translation>
    </message>
    <message>
        <source>An error occurred while updating.</source>
        <translation>업데이트 중 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>The update could not be verified, so it was not installed. Please try again later.</source>
        <translation>업데이트를 확인할 수 없어서 설치하지 않았습니다. 잠시 후 다시 시도해 주세요.</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for the update. Free up some space and try again.</source>
        <translation>디스크에 업데이트를 설치할 공간이 부족합니다. 공간을 확보한 후 다시 시도해 주세요.</translation>
    </message>
</context>
</TS>
