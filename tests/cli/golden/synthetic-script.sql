if (@@trancount = 0) begin transaction
go

setuser
go

use [synthetic]
go

setuser
go


drop index [dbo].[Tbl00007].[IX_Tbl00007_code]
go

drop index [dbo].[Tbl00017].[IX_Tbl00017_code]
go

drop index [dbo].[Tbl00033].[IX_Tbl00033_code]
go

drop index [dbo].[Tbl00037].[IX_Tbl00037_code]
go

drop index [dbo].[Tbl00055].[IX_Tbl00055_code]
go

alter table [dbo].[Tbl00001] drop
  constraint [DF_Tbl00001_created]
go

alter table [dbo].[Tbl00014] drop
  constraint [DF_Tbl00014_created]
go

alter table [dbo].[Tbl00038] drop
  constraint [DF_Tbl00038_created]
go

alter table [dbo].[Tbl00042] drop
  constraint [DF_Tbl00042_created]
go

drop procedure [dbo].[pTbl00004]
go

drop procedure [dbo].[pTbl00007]
go

drop procedure [dbo].[pTbl00012]
go

drop procedure [dbo].[pTbl00014]
go

drop procedure [dbo].[pTbl00017]
go

drop procedure [dbo].[pTbl00018]
go

drop view [dbo].[vTbl00002]
go

drop view [dbo].[vTbl00007]
go

drop view [dbo].[vTbl00009]
go

drop view [dbo].[vTbl00015]
go

drop view [dbo].[vTbl00016]
go

drop view [dbo].[vTbl00018]
go

drop view [dbo].[vTbl00020]
go

drop view [dbo].[vTbl00029]
go


select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_1]
from [dbo].[Tbl00000]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_2]
from [dbo].[Tbl00001]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_3]
from [dbo].[Tbl00002]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_5]
from [dbo].[Tbl00004]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_9]
from [dbo].[Tbl00008]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_11]
from [dbo].[Tbl00010]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_15]
from [dbo].[Tbl00014]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_19]
from [dbo].[Tbl00018]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_21]
from [dbo].[Tbl00020]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_32]
from [dbo].[Tbl00032]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_36]
from [dbo].[Tbl00036]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_38]
from [dbo].[Tbl00038]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_39]
from [dbo].[Tbl00040]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_41]
from [dbo].[Tbl00042]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_43]
from [dbo].[Tbl00044]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_45]
from [dbo].[Tbl00046]
go

select 
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
into [_TmpTable_55]
from [dbo].[Tbl00056]
go

alter table [dbo].[Tbl00000]
  drop constraint [FK_Tbl00000_parent]
go

alter table [dbo].[Tbl00001]
  drop constraint [FK_Tbl00001_parent]
go

alter table [dbo].[Tbl00002]
  drop constraint [FK_Tbl00002_parent]
go

alter table [dbo].[Tbl00000]
  drop constraint [PK_Tbl00000]
go

drop index [dbo].[Tbl00000].[IX_Tbl00000_code]
go

alter table [dbo].[Tbl00000] drop
  constraint [DF_Tbl00000_created]
go

drop table [dbo].[Tbl00000]
go

alter table [dbo].[Tbl00001]
  drop constraint [PK_Tbl00001]
go

drop index [dbo].[Tbl00001].[IX_Tbl00001_code]
go

drop table [dbo].[Tbl00001]
go

alter table [dbo].[Tbl00003]
  drop constraint [FK_Tbl00003_parent]
go

alter table [dbo].[Tbl00004]
  drop constraint [FK_Tbl00004_parent]
go

alter table [dbo].[Tbl00002]
  drop constraint [PK_Tbl00002]
go

drop index [dbo].[Tbl00002].[IX_Tbl00002_code]
go

alter table [dbo].[Tbl00002] drop
  constraint [DF_Tbl00002_created]
go

drop table [dbo].[Tbl00002]
go

alter table [dbo].[Tbl00005]
  drop constraint [FK_Tbl00005_parent]
go

alter table [dbo].[Tbl00006]
  drop constraint [FK_Tbl00006_parent]
go

alter table [dbo].[Tbl00004]
  drop constraint [PK_Tbl00004]
go

drop index [dbo].[Tbl00004].[IX_Tbl00004_code]
go

alter table [dbo].[Tbl00004] drop
  constraint [DF_Tbl00004_created]
go

drop table [dbo].[Tbl00004]
go

alter table [dbo].[Tbl00009]
  drop constraint [FK_Tbl00009_parent]
go

alter table [dbo].[Tbl00010]
  drop constraint [FK_Tbl00010_parent]
go

alter table [dbo].[Tbl00008]
  drop constraint [FK_Tbl00008_parent]
go

alter table [dbo].[Tbl00008]
  drop constraint [PK_Tbl00008]
go

drop index [dbo].[Tbl00008].[IX_Tbl00008_code]
go

alter table [dbo].[Tbl00008] drop
  constraint [DF_Tbl00008_created]
go

drop table [dbo].[Tbl00008]
go

alter table [dbo].[Tbl00011]
  drop constraint [FK_Tbl00011_parent]
go

alter table [dbo].[Tbl00012]
  drop constraint [FK_Tbl00012_parent]
go

alter table [dbo].[Tbl00010]
  drop constraint [PK_Tbl00010]
go

drop index [dbo].[Tbl00010].[IX_Tbl00010_code]
go

alter table [dbo].[Tbl00010] drop
  constraint [DF_Tbl00010_created]
go

drop table [dbo].[Tbl00010]
go

alter table [dbo].[Tbl00015]
  drop constraint [FK_Tbl00015_parent]
go

alter table [dbo].[Tbl00016]
  drop constraint [FK_Tbl00016_parent]
go

alter table [dbo].[Tbl00014]
  drop constraint [FK_Tbl00014_parent]
go

alter table [dbo].[Tbl00014]
  drop constraint [PK_Tbl00014]
go

drop index [dbo].[Tbl00014].[IX_Tbl00014_code]
go

drop table [dbo].[Tbl00014]
go

alter table [dbo].[Tbl00019]
  drop constraint [FK_Tbl00019_parent]
go

alter table [dbo].[Tbl00020]
  drop constraint [FK_Tbl00020_parent]
go

alter table [dbo].[Tbl00018]
  drop constraint [FK_Tbl00018_parent]
go

alter table [dbo].[Tbl00018]
  drop constraint [PK_Tbl00018]
go

drop index [dbo].[Tbl00018].[IX_Tbl00018_code]
go

alter table [dbo].[Tbl00018] drop
  constraint [DF_Tbl00018_created]
go

drop table [dbo].[Tbl00018]
go

alter table [dbo].[Tbl00021]
  drop constraint [FK_Tbl00021_parent]
go

alter table [dbo].[Tbl00022]
  drop constraint [FK_Tbl00022_parent]
go

alter table [dbo].[Tbl00020]
  drop constraint [PK_Tbl00020]
go

drop index [dbo].[Tbl00020].[IX_Tbl00020_code]
go

alter table [dbo].[Tbl00020] drop
  constraint [DF_Tbl00020_created]
go

drop table [dbo].[Tbl00020]
go

alter table [dbo].[Tbl00033]
  drop constraint [FK_Tbl00033_parent]
go

alter table [dbo].[Tbl00034]
  drop constraint [FK_Tbl00034_parent]
go

alter table [dbo].[Tbl00032]
  drop constraint [FK_Tbl00032_parent]
go

alter table [dbo].[Tbl00032]
  drop constraint [PK_Tbl00032]
go

drop index [dbo].[Tbl00032].[IX_Tbl00032_code]
go

alter table [dbo].[Tbl00032] drop
  constraint [DF_Tbl00032_created]
go

drop table [dbo].[Tbl00032]
go

alter table [dbo].[Tbl00037]
  drop constraint [FK_Tbl00037_parent]
go

alter table [dbo].[Tbl00038]
  drop constraint [FK_Tbl00038_parent]
go

alter table [dbo].[Tbl00036]
  drop constraint [FK_Tbl00036_parent]
go

alter table [dbo].[Tbl00036]
  drop constraint [PK_Tbl00036]
go

drop index [dbo].[Tbl00036].[IX_Tbl00036_code]
go

alter table [dbo].[Tbl00036] drop
  constraint [DF_Tbl00036_created]
go

drop table [dbo].[Tbl00036]
go

alter table [dbo].[Tbl00040]
  drop constraint [FK_Tbl00040_parent]
go

alter table [dbo].[Tbl00038]
  drop constraint [PK_Tbl00038]
go

drop index [dbo].[Tbl00038].[IX_Tbl00038_code]
go

drop table [dbo].[Tbl00038]
go

alter table [dbo].[Tbl00041]
  drop constraint [FK_Tbl00041_parent]
go

alter table [dbo].[Tbl00042]
  drop constraint [FK_Tbl00042_parent]
go

alter table [dbo].[Tbl00040]
  drop constraint [PK_Tbl00040]
go

drop index [dbo].[Tbl00040].[IX_Tbl00040_code]
go

alter table [dbo].[Tbl00040] drop
  constraint [DF_Tbl00040_created]
go

drop table [dbo].[Tbl00040]
go

alter table [dbo].[Tbl00043]
  drop constraint [FK_Tbl00043_parent]
go

alter table [dbo].[Tbl00044]
  drop constraint [FK_Tbl00044_parent]
go

alter table [dbo].[Tbl00042]
  drop constraint [PK_Tbl00042]
go

drop index [dbo].[Tbl00042].[IX_Tbl00042_code]
go

drop table [dbo].[Tbl00042]
go

alter table [dbo].[Tbl00045]
  drop constraint [FK_Tbl00045_parent]
go

alter table [dbo].[Tbl00046]
  drop constraint [FK_Tbl00046_parent]
go

alter table [dbo].[Tbl00044]
  drop constraint [PK_Tbl00044]
go

drop index [dbo].[Tbl00044].[IX_Tbl00044_code]
go

alter table [dbo].[Tbl00044] drop
  constraint [DF_Tbl00044_created]
go

drop table [dbo].[Tbl00044]
go

alter table [dbo].[Tbl00047]
  drop constraint [FK_Tbl00047_parent]
go

alter table [dbo].[Tbl00048]
  drop constraint [FK_Tbl00048_parent]
go

alter table [dbo].[Tbl00046]
  drop constraint [PK_Tbl00046]
go

drop index [dbo].[Tbl00046].[IX_Tbl00046_code]
go

alter table [dbo].[Tbl00046] drop
  constraint [DF_Tbl00046_created]
go

drop table [dbo].[Tbl00046]
go

alter table [dbo].[Tbl00057]
  drop constraint [FK_Tbl00057_parent]
go

alter table [dbo].[Tbl00058]
  drop constraint [FK_Tbl00058_parent]
go

alter table [dbo].[Tbl00056]
  drop constraint [FK_Tbl00056_parent]
go

alter table [dbo].[Tbl00056]
  drop constraint [PK_Tbl00056]
go

drop index [dbo].[Tbl00056].[IX_Tbl00056_code]
go

alter table [dbo].[Tbl00056] drop
  constraint [DF_Tbl00056_created]
go

drop table [dbo].[Tbl00056]
go

create table [dbo].[Tbl00000] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00001] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00002] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00004] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00008] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00010] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00014] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00018] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00020] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00031] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00032] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00036] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00038] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00039] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00040] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00042] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null
)
go

create table [dbo].[Tbl00044] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](200) null,
  [extra] [int] null
)
go

create table [dbo].[Tbl00046] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

create table [dbo].[Tbl00056] (
  [id] [int] not null,
  [parent_id] [int] null,
  [code] [varchar](20) not null,
  [name] [nvarchar](100) null,
  [amount] [decimal](12, 2) not null,
  [created] [datetime] not null,
  [flag] [bit] not null,
  [note] [varchar](400) null
)
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00002 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00004 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00007 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00014 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00009 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00018 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00015 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00030 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00016 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00032 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00018 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00036 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00020 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00040 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create view dbo.vTbl00029 as
select t.id, t.code, t.name, t.amount
from dbo.Tbl00058 t
where t.flag = 1
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00004 @id int as
select id, code, name, amount from dbo.Tbl00008 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00007 @id int as
select id, code, name, amount from dbo.Tbl00014 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00012 @id int as
select id, code, name, amount from dbo.Tbl00024 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00014 @id int as
select id, code, name, amount from dbo.Tbl00028 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00017 @id int as
select id, code, name, amount from dbo.Tbl00034 where id = @id
order by code
go

set ansi_nulls ON
set quoted_identifier ON
go

create procedure dbo.pTbl00018 @id int as
select id, code, name, amount from dbo.Tbl00036 where id = @id
order by code
go

alter table [dbo].[Tbl00000] with nocheck add
  constraint [DF_Tbl00000_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00001] with nocheck add
  constraint [DF_Tbl00001_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00002] with nocheck add
  constraint [DF_Tbl00002_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00004] with nocheck add
  constraint [DF_Tbl00004_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00008] with nocheck add
  constraint [DF_Tbl00008_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00010] with nocheck add
  constraint [DF_Tbl00010_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00014] with nocheck add
  constraint [DF_Tbl00014_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00018] with nocheck add
  constraint [DF_Tbl00018_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00020] with nocheck add
  constraint [DF_Tbl00020_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00031] with nocheck add
  constraint [DF_Tbl00031_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00032] with nocheck add
  constraint [DF_Tbl00032_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00036] with nocheck add
  constraint [DF_Tbl00036_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00038] with nocheck add
  constraint [DF_Tbl00038_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00039] with nocheck add
  constraint [DF_Tbl00039_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00040] with nocheck add
  constraint [DF_Tbl00040_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00042] with nocheck add
  constraint [DF_Tbl00042_created] default (getutcdate()) for [created]
go

alter table [dbo].[Tbl00044] with nocheck add
  constraint [DF_Tbl00044_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00046] with nocheck add
  constraint [DF_Tbl00046_created] default (getdate()) for [created]
go

alter table [dbo].[Tbl00056] with nocheck add
  constraint [DF_Tbl00056_created] default (getdate()) for [created]
go

insert into [dbo].[Tbl00008] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_9
go

insert into [dbo].[Tbl00010] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_11
go

insert into [dbo].[Tbl00014] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_15
go

insert into [dbo].[Tbl00018] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_19
go

insert into [dbo].[Tbl00020] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_21
go

insert into [dbo].[Tbl00032] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_32
go

insert into [dbo].[Tbl00036] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_36
go

insert into [dbo].[Tbl00038] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_38
go

insert into [dbo].[Tbl00040] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_39
go

insert into [dbo].[Tbl00042] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_41
go

insert into [dbo].[Tbl00044] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_43
go

insert into [dbo].[Tbl00046] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_45
go

insert into [dbo].[Tbl00056] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_55
go

insert into [dbo].[Tbl00000] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_1
go

insert into [dbo].[Tbl00001] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_2
go

insert into [dbo].[Tbl00002] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_3
go

insert into [dbo].[Tbl00004] (
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
)
select
  [id],
  [parent_id],
  [code],
  [name],
  [amount],
  [created],
  [flag],
  [note]
from _TmpTable_5
go

alter table [dbo].[Tbl00000] with nocheck add
  constraint [PK_Tbl00000] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00000_code] on [dbo].[Tbl00000]([code])
go

alter table [dbo].[Tbl00001] with nocheck add
  constraint [PK_Tbl00001] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00001_code] on [dbo].[Tbl00001]([code])
go

alter table [dbo].[Tbl00002] with nocheck add
  constraint [PK_Tbl00002] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00002_code] on [dbo].[Tbl00002]([code])
go

alter table [dbo].[Tbl00004] with nocheck add
  constraint [PK_Tbl00004] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00004_code] on [dbo].[Tbl00004]([code])
go

create index [IX_Tbl00007_code] on [dbo].[Tbl00007]([code],[name])
go

alter table [dbo].[Tbl00008] with nocheck add
  constraint [PK_Tbl00008] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00008_code] on [dbo].[Tbl00008]([code])
go

alter table [dbo].[Tbl00010] with nocheck add
  constraint [PK_Tbl00010] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00010_code] on [dbo].[Tbl00010]([code])
go

alter table [dbo].[Tbl00014] with nocheck add
  constraint [PK_Tbl00014] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00014_code] on [dbo].[Tbl00014]([code])
go

create index [IX_Tbl00017_code] on [dbo].[Tbl00017]([code],[name])
go

alter table [dbo].[Tbl00018] with nocheck add
  constraint [PK_Tbl00018] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00018_code] on [dbo].[Tbl00018]([code])
go

alter table [dbo].[Tbl00020] with nocheck add
  constraint [PK_Tbl00020] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00020_code] on [dbo].[Tbl00020]([code])
go

alter table [dbo].[Tbl00031] with nocheck add
  constraint [PK_Tbl00031] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00031_code] on [dbo].[Tbl00031]([code])
go

alter table [dbo].[Tbl00032] with nocheck add
  constraint [PK_Tbl00032] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00032_code] on [dbo].[Tbl00032]([code])
go

create index [IX_Tbl00033_code] on [dbo].[Tbl00033]([code],[name])
go

alter table [dbo].[Tbl00036] with nocheck add
  constraint [PK_Tbl00036] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00036_code] on [dbo].[Tbl00036]([code])
go

create index [IX_Tbl00037_code] on [dbo].[Tbl00037]([code],[name])
go

alter table [dbo].[Tbl00038] with nocheck add
  constraint [PK_Tbl00038] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00038_code] on [dbo].[Tbl00038]([code])
go

alter table [dbo].[Tbl00039] with nocheck add
  constraint [PK_Tbl00039] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00039_code] on [dbo].[Tbl00039]([code])
go

alter table [dbo].[Tbl00040] with nocheck add
  constraint [PK_Tbl00040] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00040_code] on [dbo].[Tbl00040]([code])
go

alter table [dbo].[Tbl00042] with nocheck add
  constraint [PK_Tbl00042] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00042_code] on [dbo].[Tbl00042]([code])
go

alter table [dbo].[Tbl00044] with nocheck add
  constraint [PK_Tbl00044] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00044_code] on [dbo].[Tbl00044]([code])
go

alter table [dbo].[Tbl00046] with nocheck add
  constraint [PK_Tbl00046] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00046_code] on [dbo].[Tbl00046]([code])
go

create index [IX_Tbl00055_code] on [dbo].[Tbl00055]([code],[name])
go

alter table [dbo].[Tbl00056] with nocheck add
  constraint [PK_Tbl00056] primary key clustered
  (
    [id]
  )
go

create index [IX_Tbl00056_code] on [dbo].[Tbl00056]([code])
go

alter table [dbo].[Tbl00000]  add
  constraint [FK_Tbl00000_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

alter table [dbo].[Tbl00001]  add
  constraint [FK_Tbl00001_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

alter table [dbo].[Tbl00002]  add
  constraint [FK_Tbl00002_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00000] (
    [id]
  )
go

alter table [dbo].[Tbl00003]  add
  constraint [FK_Tbl00003_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00002] (
    [id]
  )
go

alter table [dbo].[Tbl00004]  add
  constraint [FK_Tbl00004_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00002] (
    [id]
  )
go

alter table [dbo].[Tbl00005]  add
  constraint [FK_Tbl00005_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00004] (
    [id]
  )
go

alter table [dbo].[Tbl00006]  add
  constraint [FK_Tbl00006_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00004] (
    [id]
  )
go

alter table [dbo].[Tbl00008]  add
  constraint [FK_Tbl00008_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00006] (
    [id]
  )
go

alter table [dbo].[Tbl00009]  add
  constraint [FK_Tbl00009_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00008] (
    [id]
  )
go

alter table [dbo].[Tbl00010]  add
  constraint [FK_Tbl00010_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00008] (
    [id]
  )
go

alter table [dbo].[Tbl00011]  add
  constraint [FK_Tbl00011_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00010] (
    [id]
  )
go

alter table [dbo].[Tbl00012]  add
  constraint [FK_Tbl00012_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00010] (
    [id]
  )
go

alter table [dbo].[Tbl00014]  add
  constraint [FK_Tbl00014_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00012] (
    [id]
  )
go

alter table [dbo].[Tbl00015]  add
  constraint [FK_Tbl00015_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00014] (
    [id]
  )
go

alter table [dbo].[Tbl00016]  add
  constraint [FK_Tbl00016_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00014] (
    [id]
  )
go

alter table [dbo].[Tbl00018]  add
  constraint [FK_Tbl00018_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00016] (
    [id]
  )
go

alter table [dbo].[Tbl00019]  add
  constraint [FK_Tbl00019_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00018] (
    [id]
  )
go

alter table [dbo].[Tbl00020]  add
  constraint [FK_Tbl00020_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00018] (
    [id]
  )
go

alter table [dbo].[Tbl00021]  add
  constraint [FK_Tbl00021_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00020] (
    [id]
  )
go

alter table [dbo].[Tbl00022]  add
  constraint [FK_Tbl00022_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00020] (
    [id]
  )
go

alter table [dbo].[Tbl00031]  add
  constraint [FK_Tbl00031_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00030] (
    [id]
  )
go

alter table [dbo].[Tbl00032]  add
  constraint [FK_Tbl00032_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00030] (
    [id]
  )
go

alter table [dbo].[Tbl00033]  add
  constraint [FK_Tbl00033_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00032] (
    [id]
  )
go

alter table [dbo].[Tbl00034]  add
  constraint [FK_Tbl00034_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00032] (
    [id]
  )
go

alter table [dbo].[Tbl00036]  add
  constraint [FK_Tbl00036_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00034] (
    [id]
  )
go

alter table [dbo].[Tbl00037]  add
  constraint [FK_Tbl00037_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00036] (
    [id]
  )
go

alter table [dbo].[Tbl00038]  add
  constraint [FK_Tbl00038_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00036] (
    [id]
  )
go

alter table [dbo].[Tbl00039]  add
  constraint [FK_Tbl00039_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00038] (
    [id]
  )
go

alter table [dbo].[Tbl00040]  add
  constraint [FK_Tbl00040_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00038] (
    [id]
  )
go

alter table [dbo].[Tbl00041]  add
  constraint [FK_Tbl00041_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00040] (
    [id]
  )
go

alter table [dbo].[Tbl00042]  add
  constraint [FK_Tbl00042_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00040] (
    [id]
  )
go

alter table [dbo].[Tbl00043]  add
  constraint [FK_Tbl00043_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00042] (
    [id]
  )
go

alter table [dbo].[Tbl00044]  add
  constraint [FK_Tbl00044_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00042] (
    [id]
  )
go

alter table [dbo].[Tbl00045]  add
  constraint [FK_Tbl00045_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00044] (
    [id]
  )
go

alter table [dbo].[Tbl00046]  add
  constraint [FK_Tbl00046_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00044] (
    [id]
  )
go

alter table [dbo].[Tbl00047]  add
  constraint [FK_Tbl00047_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00046] (
    [id]
  )
go

alter table [dbo].[Tbl00048]  add
  constraint [FK_Tbl00048_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00046] (
    [id]
  )
go

alter table [dbo].[Tbl00056]  add
  constraint [FK_Tbl00056_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00054] (
    [id]
  )
go

alter table [dbo].[Tbl00057]  add
  constraint [FK_Tbl00057_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00056] (
    [id]
  )
go

alter table [dbo].[Tbl00058]  add
  constraint [FK_Tbl00058_parent] foreign key
  (
    [parent_id]
  ) references [dbo].[Tbl00056] (
    [id]
  )
go

drop table [_TmpTable_1]
go

drop table [_TmpTable_2]
go

drop table [_TmpTable_3]
go

drop table [_TmpTable_5]
go

drop table [_TmpTable_9]
go

drop table [_TmpTable_11]
go

drop table [_TmpTable_15]
go

drop table [_TmpTable_19]
go

drop table [_TmpTable_21]
go

drop table [_TmpTable_32]
go

drop table [_TmpTable_36]
go

drop table [_TmpTable_38]
go

drop table [_TmpTable_39]
go

drop table [_TmpTable_41]
go

drop table [_TmpTable_43]
go

drop table [_TmpTable_45]
go

drop table [_TmpTable_55]
go

while (@@trancount > 0) commit
go

